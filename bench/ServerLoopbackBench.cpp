// The whole server over loopback TCP at the game's rate: 16 clients in one
// system, each sending its PilotState ten times a second, for three seconds
// of play. The server runs its socket loop on a thread of its own, as the
// program does. Reported: the time from one client's send until the last
// of the 15 others has the relayed state (median, 99th percentile, worst),
// and the server thread's CPU time as a share of one core, split into its
// own (user) and the kernel's (system) part.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "ServerBenchSetUp.h"
#include "SocketServer.h"
#include "net/DecodeAny.h"
#include "net/FrameStream.h"

namespace {
using Clock = std::chrono::steady_clock;

// The calling thread's CPU time so far: in the program (user) and in the
// kernel on its behalf (system), where loopback TCP does its work.
struct CpuTime {
    double user = 0.0, system = 0.0;
};
CpuTime threadCpu() {
    rusage r{};
    getrusage(RUSAGE_THREAD, &r);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return {seconds(r.ru_utime), seconds(r.ru_stime)};
}

// A game client reduced to its socket: connects, launches, then sends and
// reads frames. Only the benchmark's thread uses it.
class LoopbackClient {
public:
    explicit LoopbackClient(uint16_t port) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(port);
        inet_pton(AF_INET, "127.0.0.1", &addr.sin_addr);
        ok_ = connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
        const int yes = 1;
        setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL, 0) | O_NONBLOCK);
    }
    ~LoopbackClient() { ::close(fd_); }
    LoopbackClient(const LoopbackClient&) = delete;
    LoopbackClient& operator=(const LoopbackClient&) = delete;

    int fd() const { return fd_; }

    bool send(const NetFrame& f) {
        size_t at = 0;
        while (ok_ && at < f.size()) {
            const ssize_t n = ::send(fd_, f.data() + at, f.size() - at, MSG_NOSIGNAL);
            if (n > 0) at += static_cast<size_t>(n);
            else if (errno != EAGAIN && errno != EWOULDBLOCK) ok_ = false;
        }
        return ok_;
    }

    // Whole frames read so far, oldest first.
    std::deque<NetFrame>& frames() {
        uint8_t buffer[8192];
        for (;;) {
            const ssize_t got = recv(fd_, buffer, std::min(sizeof buffer, stream_.room()), 0);
            if (got <= 0) break;
            stream_.append({buffer, static_cast<size_t>(got)});
            while (auto f = stream_.next()) frames_.push_back(*f);
        }
        return frames_;
    }

    // Answers the launch as the game does; the player id, or -1 within 5 s.
    int join() {
        send(encode(VersionReply{}));  // the query is surely on its way
        send(encode(JoinRequest{}));
        int id = -1;
        const auto deadline = Clock::now() + std::chrono::seconds(5);
        while (Clock::now() < deadline) {
            pollfd p{fd_, POLLIN, 0};
            poll(&p, 1, 10);
            auto& pending = frames();
            while (!pending.empty()) {
                const NetFrame f = pending.front();
                pending.pop_front();
                if (f[0] == static_cast<uint8_t>(ServerMessage::GalaxyData)) send(encodeGalaxyReply(f, {}));
                if (const auto d = decodeSystemDescription(f)) {
                    if (id < 0) id = d->offeredId;
                    send(encode(SystemReply{d->offeredId, {}, "Pilot"}));
                }
                if (const auto j = decodePlayerJoined(f); j && j->playerId == id) return id;
            }
        }
        return -1;
    }

private:
    int fd_ = -1;
    bool ok_ = false;
    FrameStream stream_;
    std::deque<NetFrame> frames_;
};

double percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(share * static_cast<double>(values.size())))];
}

void ServerLoopback(benchmark::State& state) {
    auto galaxy = shippedGalaxyOrSkip(state);
    if (!galaxy) return;
    SocketServer server(std::move(*galaxy), shippedArmour());
    std::string error;
    if (!server.listen("127.0.0.1", 0, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::atomic<bool> stop{false};
    std::atomic<bool> measuring{false};
    CpuTime serverCpu;  // read after the thread has ended
    std::thread loop([&] {
        std::optional<CpuTime> startedAt;
        while (!stop) {
            if (measuring && !startedAt) startedAt = threadCpu();
            server.pollOnce(kIdleWaitMs);
        }
        const CpuTime end = threadCpu();
        if (startedAt) serverCpu = {end.user - startedAt->user, end.system - startedAt->system};
    });

    std::vector<std::unique_ptr<LoopbackClient>> clients;
    for (int i = 0; i < kMaxPlayers; ++i) {
        clients.push_back(std::make_unique<LoopbackClient>(server.port()));
        if (clients.back()->join() != i) {
            stop = true;
            loop.join();
            state.SkipWithError("a client could not join");
            return;
        }
    }

    // Sent states by (slot, sequence): when, and how many receivers are
    // still to have it.
    struct InFlight {
        Clock::time_point sentAt;
        int missing = kMaxPlayers - 1;
    };
    std::map<std::pair<int, int>, InFlight> inFlight;
    std::vector<double> latencyMs;
    const auto playFor = std::chrono::seconds(3);
    for (auto _ : state) {
        for (auto& c : clients) c->frames().clear();  // the joins' chatter
        measuring = true;
        const auto start = Clock::now();
        int sequence = 0;
        auto nextSend = start;
        int nextSender = 0;
        // Every 6.25 ms the next player sends: each of the 16 ten times a
        // second, spread out as independent clients would be.
        const auto gap = std::chrono::microseconds(100000 / kMaxPlayers);
        while (Clock::now() < start + playFor || !inFlight.empty()) {
            if (Clock::now() >= start + playFor + std::chrono::seconds(2)) break;  // lost frames
            if (Clock::now() >= nextSend && Clock::now() < start + playFor) {
                PilotState s;
                s.playerId = nextSender;
                s.tickCount = sequence;
                s.ship.position = {10.0f * nextSender, 0, 500};
                inFlight[{nextSender, sequence}] = {Clock::now()};
                clients[nextSender]->send(encode(s));
                nextSender = (nextSender + 1) % kMaxPlayers;
                if (nextSender == 0) ++sequence;
                nextSend += gap;
            }
            std::vector<pollfd> fds;
            for (auto& c : clients) fds.push_back({c->fd(), POLLIN, 0});
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(nextSend - Clock::now()).count();
            poll(fds.data(), fds.size(), static_cast<int>(std::clamp<long long>(wait, 0, 5)));
            const auto now = Clock::now();
            for (auto& c : clients) {
                auto& frames = c->frames();
                for (const NetFrame& f : frames) {
                    const auto relayed = decodeRemotePilotState(f);
                    if (!relayed) continue;
                    const auto it = inFlight.find({relayed->slot, relayed->state.tickCount});
                    if (it == inFlight.end()) continue;
                    if (--it->second.missing == 0) {
                        latencyMs.push_back(std::chrono::duration<double, std::milli>(now - it->second.sentAt).count());
                        inFlight.erase(it);
                    }
                }
                frames.clear();
            }
        }
        const double playedSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        stop = true;
        loop.join();
        state.counters["serverUserPercentOfCore"] = 100.0 * serverCpu.user / playedSeconds;
        state.counters["serverSystemPercentOfCore"] = 100.0 * serverCpu.system / playedSeconds;
    }
    if (loop.joinable()) {
        stop = true;
        loop.join();
    }
    state.counters["statesRelayed"] = static_cast<double>(latencyMs.size());
    state.counters["statesLost"] = static_cast<double>(inFlight.size());
    state.counters["latencyMedianMs"] = percentile(latencyMs, 0.5);
    state.counters["latencyP99Ms"] = percentile(latencyMs, 0.99);
    state.counters["latencyMaxMs"] = percentile(latencyMs, 1.0);
}

}  // namespace

BENCHMARK(ServerLoopback)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
