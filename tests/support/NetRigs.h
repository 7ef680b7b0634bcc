#pragma once
// Rigs for multiplayer tests: a recording host in place of the game, a
// client with its own level and socket ticked as the game ticks it, and the
// built valkor-server started as a process on a port of its own choosing.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "netplay/NetClient.h"
#include "netplay/NetConnection.h"
#include "space/Ship.h"
#include "world/GalaxyMap.h"
#include "space/SolarSystem.h"
#include "support/BuildPaths.h"

struct RecordingHost : NetHost {
    std::vector<std::pair<std::string, bool>> said;
    int charactersShown = 0;
    int systemsStarted = 0;
    std::vector<std::pair<Ship*, bool>> ownShips;  // ship, entering
    std::vector<NetFailure> ended;
    Ship* ship = nullptr;  // the local player's ship

    void say(const std::string& text, bool highlight) override { said.emplace_back(text, highlight); }
    void showCharacters() override { ++charactersShown; }
    void systemStarting() override { ++systemsStarted; }
    void ownShipAssigned(Ship* s, bool entering) override {
        ownShips.emplace_back(s, entering);
        ship = s;
    }
    const Ship* localShip() const override { return ship; }
    void connectionEnded(NetFailure why) override { ended.push_back(why); }
    void galaxyFrame(const GalaxyData& frame) override { galaxy.apply(frame); }
    void enteredGalaxyNode(int index) override { galaxy.enterNode(index); }
    GalaxyMap galaxy;  // as the game keeps it
    std::vector<int32_t> credits;  // every change of the player's credits
    int charactersLost = 0;
    int bodiesRespawned = 0;
    void creditsEarned(int32_t amount) override { credits.push_back(amount); }
    void characterLost() override { ++charactersLost; }
    void bodyRespawned() override { ++bodiesRespawned; }

    bool heard(const std::string& text) const {
        for (const auto& [t, h] : said)
            if (t == text) return true;
        return false;
    }
};

namespace netrig {
using Clock = std::chrono::steady_clock;

// A client as the game runs one: its level, its socket, its tick.
struct ClientRig {
    SolarSystem level;
    RecordingHost host;
    NetClient client{level, host};
    TcpConnector socket;
    LocalPlayerState local;

    bool connect(uint16_t port) {
        client.beginConnecting();
        if (socket.start("127.0.0.1", port)) return true;
        client.connectionFailed(NetFailure::Unreachable);
        return false;
    }
    // One game tick: the socket, the client's timers, the socket again.
    void tick() {
        pumpConnection(socket, client);
        local.ship = host.ship;
        local.piloting = host.ship != nullptr;
        if (client.stage() != NetStage::Idle) client.tick(local);
        flushConnection(socket, client);
        if (host.ship != nullptr) host.ship->update();
        for (const auto& s : level.ships)
            if (s.get() != host.ship && s->isRemote) s->update();
    }
};

// Ticks the rigs until `done` holds or five seconds pass; `between` runs
// after every round (a scripted server's turn).
inline bool tickUntil(std::vector<ClientRig*> rigs, const std::function<bool()>& done,
               const std::function<void()>& between = {}) {
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < deadline) {
        for (ClientRig* rig : rigs) rig->tick();
        if (between) between();
        if (done()) return true;
        pollfd none{};
        ::poll(&none, 0, 2);
    }
    return false;
}


// The built server, started from the game folder on a port of its own choosing.
class ServerProcess {
public:
    ServerProcess() {
        const std::string program = std::string(builtGameDir()) + "/valkor-server";
        int out[2];
        EXPECT_EQ(pipe(out), 0);
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            execl(program.c_str(), program.c_str(), "--port", "0", "--bind", "127.0.0.1", nullptr);
            _exit(127);
        }
        close(out[1]);
        // "valkor-server: listening on 127.0.0.1:PORT"
        std::string line;
        char c = 0;
        pollfd p{out[0], POLLIN, 0};
        while (::poll(&p, 1, 5000) > 0 && read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        const size_t colon = line.rfind(':');
        if (colon != std::string::npos) port = static_cast<uint16_t>(std::stoi(line.substr(colon + 1)));
    }
    ~ServerProcess() {
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    uint16_t port = 0;

private:
    pid_t pid_ = -1;
};

}  // namespace netrig
