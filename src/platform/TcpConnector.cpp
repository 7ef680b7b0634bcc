/*
 * Drives a non-blocking IPv4 TCP socket through Closed, Connecting, Open and Failed. start
 * resolves the host, opens the socket, begins connect and sets a deadline. Each poll first lets
 * finishConnect complete a pending connect, then flushes queued output and reads up to the
 * caller's room. fail closes the socket, drops queued output and keeps a message for error().
 * close does the same without a message, and start calls it first, so a connector can be reused
 * but loses anything queued before start.
 */
#include "platform/TcpConnector.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// steady_clock, so a change of wall-clock time cannot move the connect deadline.
int64_t nowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

bool splitHostPort(const std::string& text, uint16_t defaultPort, std::string& host, uint16_t& port) {
    // The last colon splits, so "game:7000" gives host "game" and port 7000; with no colon,
    // substr(0, npos) keeps the whole text as the host.
    const size_t colon = text.rfind(':');
    host = text.substr(0, colon);
    port = defaultPort;
    if (colon != std::string::npos) {
        const std::string digits = text.substr(colon + 1);
        unsigned value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // The digits must fill the rest of the text: "host:80x" and "host:" both fail, as do 0 and
        // anything over 65535.
        if (error != std::errc{} || end != digits.data() + digits.size() || value == 0 || value > 65535) return false;
        port = static_cast<uint16_t>(value);
    }
    return !host.empty();
}

bool TcpConnector::start(const std::string& host, uint16_t port) {
    close();
    error_.clear();
    addrinfo hints{};
    // Only IPv4 is asked for, and only the first address returned is tried.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (const int e = getaddrinfo(host.c_str(), service.c_str(), &hints, &found); e != 0 || found == nullptr) {
        fail("cannot find " + host + ": " + gai_strerror(e));
        return false;
    }
    // Non-blocking from the start, so connect below returns EINPROGRESS instead of waiting.
    fd_ = ::socket(found->ai_family, found->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, found->ai_protocol);
    if (fd_ < 0) {
        freeaddrinfo(found);
        fail(std::string("no socket: ") + std::strerror(errno));
        return false;
    }
    // Small frames go out at once rather than waiting to be merged.
    const int one = 1;
    setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    const int result = ::connect(fd_, found->ai_addr, found->ai_addrlen);
    // errno is taken right after connect, before freeaddrinfo can change it.
    const int connectError = errno;
    freeaddrinfo(found);
    if (result != 0 && connectError != EINPROGRESS) {
        fail(std::string("cannot connect: ") + std::strerror(connectError));
        return false;
    }
    // A connect that finished at once goes straight to Open; otherwise poll keeps checking until
    // the deadline.
    status_ = result == 0 ? TcpStatus::Open : TcpStatus::Connecting;
    deadlineMs_ = nowMs() + kConnectTimeoutMs;
    return true;
}

// A non-blocking connect has finished once the socket is writable; its
// outcome is then the socket's pending error.
bool TcpConnector::finishConnect() {
    pollfd p{fd_, POLLOUT, 0};
    // A zero timeout only looks. Not writable yet, or a failed poll, keeps the state Connecting
    // until the deadline has passed, and then it fails.
    if (::poll(&p, 1, 0) <= 0) {
        if (nowMs() > deadlineMs_) fail("no answer from the server");
        return false;
    }
    int error = 0;
    socklen_t size = sizeof error;
    getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size);
    if (error != 0) {
        fail(std::string("cannot connect: ") + std::strerror(error));
        return false;
    }
    status_ = TcpStatus::Open;
    return true;
}

TcpStatus TcpConnector::poll(std::vector<uint8_t>& received, size_t room) {
    // A connect completed here goes on to send and receive in the same call.
    if (status_ == TcpStatus::Connecting && !finishConnect()) return status_;
    if (status_ != TcpStatus::Open) return status_;
    while (!output_.empty()) {
        const ssize_t sent = ::send(fd_, output_.data(), output_.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            // After a partial send the rest stays at the front for the next poll.
            output_.erase(output_.begin(), output_.begin() + sent);
            continue;
        }
        // A full socket buffer ends this round. Any other outcome fails the connection, including
        // a send that returns 0.
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) break;
        fail(std::string("connection lost: ") + std::strerror(errno));
        return status_;
    }
    uint8_t buffer[4096];
    // room caps the bytes read in this call, and room 0 reads nothing. E.g. room 5000 reads at
    // most 4096, then at most 904.
    while (room > 0) {
        const ssize_t got = ::recv(fd_, buffer, std::min(room, sizeof buffer), 0);
        if (got > 0) {
            received.insert(received.end(), buffer, buffer + got);
            room -= static_cast<size_t>(got);
            continue;
        }
        // recv returning 0 means the server closed its side.
        if (got == 0) {
            fail("the server closed the connection");
            break;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) break;
        fail(std::string("connection lost: ") + std::strerror(errno));
        break;
    }
    return status_;
}

void TcpConnector::write(std::span<const uint8_t> bytes) {
    // Bytes written while Closed or Failed are dropped.
    if (status_ == TcpStatus::Open || status_ == TcpStatus::Connecting)
        output_.insert(output_.end(), bytes.begin(), bytes.end());
}

void TcpConnector::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    output_.clear();
    status_ = TcpStatus::Closed;
}

void TcpConnector::fail(const std::string& why) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    output_.clear();
    status_ = TcpStatus::Failed;
    error_ = why;
}
