/*
 * Runs the server's sockets on one thread with poll. A non-blocking listener takes new
 * connections, each connection's bytes are cut into frames for the core, and frames the core sends
 * are queued per connection and written within the same pass. Peers found dead are only noted in
 * lost_ and forgotten in reapClosed at the end of the pass. Connections the core closes drain
 * their queue before they are removed.
 */
#include "SocketServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace {
int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void makeNonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL, 0) | O_NONBLOCK); }
}  // namespace

// The core gets *this as its outbox, so its send and close calls come back to this object.
SocketServer::SocketServer(Galaxy galaxy, ArmourTable armour) : core_(std::move(galaxy), armour, *this) {}

SocketServer::~SocketServer() {
    for (auto& [id, c] : connections_) ::close(c.fd);
    if (listenFd_ >= 0) ::close(listenFd_);
}

bool SocketServer::listen(const std::string& address, uint16_t port, std::string& error) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    if (inet_pton(AF_INET, address.c_str(), &addr.sin_addr) != 1) {
        error = "not an IPv4 address: " + address;
        return false;
    }
    listenFd_ = socket(AF_INET, SOCK_STREAM, 0);
    const int yes = 1;
    setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (listenFd_ < 0 || bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 32) != 0) {
        error = "cannot listen on " + address + ":" + std::to_string(port) + ": " + std::strerror(errno);
        return false;
    }
    makeNonBlocking(listenFd_);
    socklen_t length = sizeof addr;
    getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &length);
    port_ = ntohs(addr.sin_port);
    return true;
}

void SocketServer::pollOnce(int timeoutMs) {
    // Entry 0 is always the listener, so fds[i + 1] matches ids[i].
    std::vector<pollfd> fds{{listenFd_, POLLIN, 0}};
    std::vector<ConnectionId> ids;
    for (auto& [id, c] : connections_) {
        // A connection being closed sends out what it has and reads no more.
        const short events = static_cast<short>((c.closing ? 0 : POLLIN) | (c.out.empty() ? 0 : POLLOUT));
        fds.push_back({c.fd, events, 0});
        ids.push_back(id);
    }
    // The clock advances on every pass, whether poll woke for activity or timed out. This lets
    // delayed removals and respawns run with no traffic.
    poll(fds.data(), fds.size(), timeoutMs);
    core_.advanceClock(nowMs());
    // Hang-ups and errors also go to readFrom, where recv returning 0 or failing marks the peer
    // lost.
    for (size_t i = 0; i < ids.size(); ++i)
        if (fds[i + 1].revents & (POLLIN | POLLHUP | POLLERR)) readFrom(ids[i]);
    // What this pass queued goes out now rather than after another poll:
    // a relayed state reaches the others one wake-up sooner.
    for (auto& [id, c] : connections_)
        if (!c.out.empty()) writeTo(id);
    reapClosed();
    // Newcomers last, so the slots of those who just left are free for them.
    if (fds[0].revents & POLLIN) accept();
}

void SocketServer::accept() {
    for (;;) {
        // The listener is non-blocking, so this takes every waiting connection and stops when
        // accept has none left. Ids come from a counter that starts at 1.
        const int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) return;
        makeNonBlocking(fd);
        const int yes = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        const ConnectionId id = nextId_++;
        connections_[id].fd = fd;
        core_.onConnect(id);
    }
}

void SocketServer::readFrom(ConnectionId id) {
    Connection& c = connections_.at(id);
    if (c.closing) return;
    uint8_t buffer[kFrameStreamCapacity];
    // recv reads no more than the frame stream has room for, so append cannot overflow it. A
    // result of 0 is an orderly close, while EAGAIN or EINTR only means there is nothing to read
    // now.
    const ssize_t got = recv(c.fd, buffer, c.in.room(), 0);
    if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
        lost_.push_back(id);
        return;
    }
    if (got < 0) return;
    c.in.append({buffer, static_cast<size_t>(got)});
    // The core may close this connection while it handles a frame.
    while (connections_.count(id) && !connections_.at(id).closing) {
        const auto frame = connections_.at(id).in.next();
        if (!frame) break;
        core_.onFrame(id, *frame);
    }
}

void SocketServer::writeTo(ConnectionId id) {
    Connection& c = connections_.at(id);
    // After a partial send, only the bytes that went out are removed; the rest waits for a later
    // pass. MSG_NOSIGNAL keeps a vanished peer from raising SIGPIPE.
    const ssize_t sent = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
    if (sent > 0) c.out.erase(c.out.begin(), c.out.begin() + sent);
    else if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) lost_.push_back(id);
}

void SocketServer::send(ConnectionId id, const NetFrame& frame) {
    const auto it = connections_.find(id);
    if (it == connections_.end() || it->second.closing) return;
    Connection& c = it->second;
    // A queue that would pass 256 * kNetFrameSize bytes takes no more, and the peer is marked lost
    // instead. Sends to unknown or closing ids are dropped silently.
    if (c.out.size() + frame.size() > kMaxQueuedBytes) {
        lost_.push_back(id);
        return;
    }
    c.out.insert(c.out.end(), frame.begin(), frame.end());
}

void SocketServer::close(ConnectionId id) {
    const auto it = connections_.find(id);
    if (it != connections_.end()) it->second.closing = true;
}

// tellCore is true only for peers that were lost. A connection the core closed itself is removed
// without a disconnect callback.
void SocketServer::forget(ConnectionId id, bool tellCore) {
    const auto it = connections_.find(id);
    if (it == connections_.end()) return;
    ::close(it->second.fd);
    connections_.erase(it);
    if (tellCore) core_.onDisconnect(id);
}

void SocketServer::reapClosed() {
    // Lost peers first: telling the core may queue frames for the others.
    while (!lost_.empty()) {
        // forget returns early for an id already erased, so an id listed twice in lost_ is
        // forgotten once.
        const ConnectionId id = lost_.back();
        lost_.pop_back();
        forget(id, true);
    }
    // Ids are gathered first because forget erases from connections_ and would invalidate the
    // loop's iterator.
    std::vector<ConnectionId> done;
    for (const auto& [id, c] : connections_)
        if (c.closing && c.out.empty()) done.push_back(id);
    for (ConnectionId id : done) forget(id, false);
}
