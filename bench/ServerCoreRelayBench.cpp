// The server core relaying a full server: 16 players in one system, each
// sending its PilotState ten times a second, every state going to the 15
// others. One iteration is one second of play, with the clock advanced
// every 10 ms (the socket loop wakes less often): its time is the core's
// share of one CPU core (1 ms = 0.1 %). The sockets' own cost is in
// ServerLoopback.
#include <benchmark/benchmark.h>

#include <vector>

#include "ServerBenchSetUp.h"
#include "ServerCore.h"
#include "net/DecodeAny.h"

namespace {

// Keeps what the core sends while players launch, then only counts.
struct LaunchOutbox : ServerOutbox {
    bool keep = true;
    std::vector<std::pair<ConnectionId, NetFrame>> kept;
    long long sent = 0;
    void send(ConnectionId c, const NetFrame& f) override {
        ++sent;
        if (keep) kept.emplace_back(c, f);
    }
    void close(ConnectionId) override {}
};

void launch(ServerCore& core, LaunchOutbox& outbox, ConnectionId c) {
    core.onConnect(c);
    core.onFrame(c, encode(VersionReply{}));
    core.onFrame(c, encode(JoinRequest{}));
    for (size_t i = 0; i < outbox.kept.size(); ++i) {
        const auto [to, f] = outbox.kept[i];
        if (to != c) continue;
        if (f[0] == static_cast<uint8_t>(ServerMessage::GalaxyData)) core.onFrame(c, encodeGalaxyReply(f, {}));
        if (const auto d = decodeSystemDescription(f))
            core.onFrame(c, encode(SystemReply{d->offeredId, {}, "Pilot " + std::to_string(c)}));
    }
}

void ServerCoreRelay(benchmark::State& state) {
    auto galaxy = shippedGalaxyOrSkip(state);
    if (!galaxy) return;
    LaunchOutbox outbox;
    ServerCore core(std::move(*galaxy), shippedArmour(), outbox);
    for (ConnectionId c = 1; c <= kMaxPlayers; ++c) launch(core, outbox, c);
    outbox.keep = false;
    outbox.kept.clear();

    // Each player's state, prepared once as its client would send it.
    std::vector<NetFrame> states;
    for (int slot = 0; slot < kMaxPlayers; ++slot) {
        PilotState s;
        s.playerId = slot;
        s.ship.position = {10.0f * slot, 0, 500};
        s.ship.forward = {0, 0, 1};
        s.reportedAiShip = core.shipsOf(0)[1].id;
        states.push_back(encode(s));
    }
    int64_t nowMs = 0;
    const long long before = outbox.sent;
    for (auto _ : state) {
        // 100 steps of 10 ms; each player sends on its own tenth.
        for (int step = 0; step < 100; ++step) {
            nowMs += 10;
            core.advanceClock(nowMs);
            for (int slot = step % 10; slot < kMaxPlayers; slot += 10)
                core.onFrame(static_cast<ConnectionId>(slot + 1), states[slot]);
        }
    }
    state.counters["framesOutPerSecondOfPlay"] =
        static_cast<double>(outbox.sent - before) / static_cast<double>(state.iterations());
}

}  // namespace

BENCHMARK(ServerCoreRelay)->Unit(benchmark::kMillisecond);
