#pragma once
// The thin socket loop around ServerCore: a listening TCP socket, poll over
// it and the connections, a FrameStream per connection and an outgoing
// queue per connection. Nothing here knows what a message means.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ServerCore.h"
#include "net/FrameStream.h"

// A peer that lets this much pile up unread is dropped rather than buffered.
inline constexpr size_t kMaxQueuedBytes = 256 * kNetFrameSize;
// The longest the loop sleeps with nothing to do: the tick catches up on
// waking, so this only bounds how late a wreck's removal or a respawn is.
inline constexpr int kIdleWaitMs = 100;

class SocketServer : public ServerOutbox {
public:
    SocketServer(Galaxy galaxy, ArmourTable armour);
    ~SocketServer() override;
    SocketServer(const SocketServer&) = delete;
    SocketServer& operator=(const SocketServer&) = delete;

    // Port 0 takes any free port; port() then tells which.
    bool listen(const std::string& address, uint16_t port, std::string& error);
    uint16_t port() const { return port_; }
    // Waits up to `timeoutMs` for socket activity, handles it, advances the
    // core's clock and sends what is queued.
    void pollOnce(int timeoutMs);

    ServerCore& core() { return core_; }
    size_t connectionCount() const { return connections_.size(); }

    void send(ConnectionId connection, const NetFrame& frame) override;
    void close(ConnectionId connection) override;

private:
    struct Connection {
        int fd = -1;
        FrameStream in;
        std::vector<uint8_t> out;
        bool closing = false;  // ends once `out` is empty
    };

    void accept();
    void readFrom(ConnectionId id);
    void writeTo(ConnectionId id);
    void forget(ConnectionId id, bool tellCore);
    void reapClosed();

    ServerCore core_;
    int listenFd_ = -1;
    uint16_t port_ = 0;
    ConnectionId nextId_ = 1;
    std::map<ConnectionId, Connection> connections_;
    std::vector<ConnectionId> lost_;  // found dead during a pass, forgotten after it
};
