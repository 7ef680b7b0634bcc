#pragma once
// Rigs for the game server: the shipped galaxy, a recording outbox for the
// core alone, and a scripted client that talks to a SocketServer over real
// loopback TCP, pumping the server on the same thread while it waits.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Galaxy.h"
#include "ServerCore.h"
#include "SocketServer.h"
#include "net/DecodeAny.h"
#include "net/FrameStream.h"
#include "support/BuildPaths.h"

inline Galaxy shippedGalaxy() {
    std::string error;
    auto galaxy = readGalaxyFile(std::string(builtGameDir()) + "/Galaxy/galaxy.txt", error);
    EXPECT_TRUE(galaxy) << error;
    return galaxy ? *galaxy : Galaxy{};
}

inline ArmourTable shippedArmour() { return readShipArmour(builtGameDir()); }

struct RecordingOutbox : ServerOutbox {
    std::map<ConnectionId, std::vector<NetFrame>> sent;
    std::vector<ConnectionId> closed;
    void send(ConnectionId c, const NetFrame& f) override { sent[c].push_back(f); }
    void close(ConnectionId c) override { closed.push_back(c); }
    // The frames of `type` sent to `c`, decoded.
    std::vector<AnyServerMessage> of(ConnectionId c, ServerMessage type) {
        std::vector<AnyServerMessage> found;
        for (const NetFrame& f : sent[c])
            if (f[0] == static_cast<uint8_t>(type))
                if (auto m = decodeServerMessage(f)) found.push_back(*m);
        return found;
    }
};

class ScriptedClient {
public:
    explicit ScriptedClient(SocketServer& server) : server_(server) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(server.port());
        inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
        // Loopback connects complete from the listen backlog, before accept.
        EXPECT_EQ(connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL, 0) | O_NONBLOCK);
    }
    ~ScriptedClient() { hangUp(); }
    ScriptedClient(const ScriptedClient&) = delete;
    ScriptedClient& operator=(const ScriptedClient&) = delete;

    void hangUp() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

    // Sends the bytes in pieces of `piece` bytes, pumping the server between.
    void sendBytes(const uint8_t* data, size_t size, size_t piece = kNetFrameSize) {
        for (size_t at = 0; at < size; at += piece) {
            const size_t n = std::min(piece, size - at);
            ASSERT_EQ(::send(fd_, data + at, n, MSG_NOSIGNAL), static_cast<ssize_t>(n));
            server_.pollOnce(0);
        }
    }
    void send(const NetFrame& f, size_t piece = kNetFrameSize) { sendBytes(f.data(), f.size(), piece); }

    // Pumps the server and reads until a frame of `type` arrives; the frames
    // before it stay in `received`.
    std::optional<AnyServerMessage> waitFor(ServerMessage type) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            for (size_t i = 0; i < pending_.size(); ++i) {
                if (pending_[i][0] != static_cast<uint8_t>(type)) continue;
                const NetFrame f = pending_[i];
                pending_.erase(pending_.begin() + static_cast<long>(i));
                return decodeServerMessage(f);
            }
            if (!pump()) break;
        }
        return std::nullopt;
    }

    // True once the server has closed the connection (after what it sent).
    bool waitForClose() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline)
            if (!pump()) return closed_;
        return false;
    }

    // Handshake and launch, answering every galaxy and system frame the way
    // the game does; returns the player id from the own PlayerJoined.
    int join(const std::string& name) {
        if (!waitFor(ServerMessage::VersionQuery)) return -1;
        send(encode(VersionReply{}));
        if (!waitFor(ServerMessage::ChooseCharacter)) return -1;
        send(encode(JoinRequest{}));
        return arrive(name);
    }

    // Answers galaxy and system frames as the game does after a launch or a
    // travel (it holds no player id then) up to its own PlayerJoined, which
    // it returns; -1 when that does not come.
    int arrive(const std::string& name) {
        int playerId = -1;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            while (!pending_.empty()) {
                const NetFrame f = pending_.front();
                pending_.erase(pending_.begin());
                const auto m = decodeServerMessage(f);
                if (!m) continue;
                log.push_back(*m);
                if (std::holds_alternative<GalaxyData>(*m)) send(encodeGalaxyReply(f, {0, FactionCode::Service}));
                if (const auto* d = std::get_if<SystemDescription>(&*m)) {
                    SystemReply reply;
                    if (playerId < 0 && d->offeredId >= 0) {
                        playerId = d->offeredId;
                        reply.takenId = playerId;
                        reply.name = name;
                    }
                    for (const ShipRecord& s : d->ships)
                        reply.entries.push_back({s.shipId, s.shipId, 0, s.hull, s.shield});
                    send(encode(reply));
                }
                if (const auto* j = std::get_if<PlayerJoined>(&*m); j && j->playerId == playerId) {
                    joined = *j;
                    return playerId;
                }
            }
            if (!pump()) break;
        }
        return -1;
    }

    // Frames of `type` that arrived and have not been taken.
    size_t waiting(ServerMessage type) const {
        size_t n = 0;
        for (const NetFrame& f : pending_) n += f[0] == static_cast<uint8_t>(type);
        return n;
    }

    // The ship records read by join() and arrive().
    std::vector<ShipRecord> describedShips() const {
        std::vector<ShipRecord> ships;
        for (const auto& m : log)
            if (const auto* d = std::get_if<SystemDescription>(&m))
                ships.insert(ships.end(), d->ships.begin(), d->ships.end());
        return ships;
    }

    PlayerJoined joined;  // the own PlayerJoined arrive() ended on
    std::vector<AnyServerMessage> log;  // what join() read

private:
    // One round: the server handles its sockets, then this client reads.
    // False once the connection is closed.
    bool pump() {
        server_.pollOnce(1);
        uint8_t buffer[4096];
        const ssize_t got = recv(fd_, buffer, std::min(sizeof buffer, stream_.room()), 0);
        if (got == 0) {
            closed_ = true;
            return false;
        }
        if (got > 0) {
            stream_.append({buffer, static_cast<size_t>(got)});
            while (auto f = stream_.next()) pending_.push_back(*f);
        }
        return true;
    }

    SocketServer& server_;
    int fd_ = -1;
    FrameStream stream_;
    std::vector<NetFrame> pending_;
    bool closed_ = false;
};
