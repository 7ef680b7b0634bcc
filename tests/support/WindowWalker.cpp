/*
 * Drives the real program for walker tests. WindowLink gives a TestWalker its view by parsing the
 * last line of the trace file, and presses keys through GameProcess under the names that keyName
 * gives. openTheCarrierBay writes the window size, turns the trace on and starts the program.
 * readPlayTrace parses one trace line, and walkRoute calls the walker's act once for each new tick
 * it sees there.
 */
#include "support/WindowWalker.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "game/KeyCodes.h"

namespace {

// xdotool's names for the keys the walker uses.
std::string keyName(int key) {
    switch (key) {
        case KeyLeft: return "Left";
        case KeyRight: return "Right";
        case KeyTab: return "Tab";
        case KeyShift: return "Shift_L";
        case KeySpace: return "space";
        case KeyControl: return "Control_L";
        // Letters arrive as upper-case codes and are sent in lower case; any other code is sent as
        // its own character.
        default: return std::string(1, static_cast<char>(key >= 'A' && key <= 'Z' ? key - 'A' + 'a' : key));
    }
}

class WindowLink : public WalkerLink {
public:
    explicit WindowLink(GameProcess& game) : game_(game) {}
    // Reads the trace afresh on every look; when no whole line parses, the default view is
    // returned.
    WalkerView look() const override {
        PlayTrace trace;
        readPlayTrace(game_, trace);
        return trace.view;
    }
    void keyDown(int key) override { game_.keyDown(keyName(key)); }
    void keyUp(int key) override { game_.keyUp(keyName(key)); }

private:
    GameProcess& game_;
};

}  // namespace

// Overwrites any earlier value of the variable in this process's environment.
void askForPlayTrace() { ::setenv("VALKOR_PLAY_TRACE", kPlayTraceFile, 1); }

std::string openTheCarrierBay(GameProcess& game, int width, int height) {
    // The size goes into the config before start, so that the program finds it on launch.
    game.writeFile("cfg/cfg.txt", "width: " + std::to_string(width) + "\nheight: " + std::to_string(height) + "\n");
    askForPlayTrace();
    if (!game.start()) return "the program did not start";
    if (!game.waitForWindow()) return "no window\n" + game.log();
    if (!game.waitForTitle()) return "no title menu\n" + game.log();
    game.key("Escape");
    game.key("ctrl+k");
    return "";
}

// The trace grows by a line a tick: only its tail is read.
std::string traceTail(const GameProcess& game) {
    std::ifstream in(game.folder() / kPlayTraceFile, std::ios::binary | std::ios::ate);
    if (!in) return {};
    const std::streamoff size = in.tellg();
    // Reads at most the last 1200 bytes, so a read costs the same however long the trace grows.
    // The tail may begin mid-line, and readPlayTrace allows for that.
    const std::streamoff from = size > 1200 ? size - 1200 : 0;
    in.seekg(from);
    std::string tail(static_cast<size_t>(size - from), '\0');
    in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
    // gcount trims the buffer when fewer bytes arrive than the size promised.
    tail.resize(static_cast<size_t>(in.gcount()));
    return tail;
}

bool readPlayTrace(const GameProcess& game, PlayTrace& trace) {
    const std::string text = traceTail(game);
    const size_t end = text.rfind('\n');
    // Only text up to the last newline counts, so a line the program is still writing is ignored.
    // A tail whose only newline sits at position 0 holds no whole line.
    if (end == std::string::npos || end == 0) return false;
    // The line begins after the previous newline, or at the tail's start when there is none.
    const size_t before = text.rfind('\n', end - 1);
    const size_t begin = before == std::string::npos ? 0 : before + 1;
    const std::string line = text.substr(begin, end - begin);
    PlayTrace t;
    int ground = 0, climbing = 0, plasma = 0, chain = 0;
    // All 17 fields must parse; otherwise false is returned and the trace is left untouched.
    if (std::sscanf(line.c_str(),
                    "tick %d activity %d at %f %f %f yaw %f ground %d climbing %d ship %d %f %f %f "
                    "hand %d ammo %d plasma %d chain %d health %d",
                    &t.tick, &t.activity, &t.view.position.x, &t.view.position.y, &t.view.position.z, &t.view.yaw,
                    &ground, &climbing, &t.shipFlight, &t.shipPosition.x, &t.shipPosition.y, &t.shipPosition.z,
                    &t.hand, &t.ammo, &plasma, &chain, &t.health) != 17)
        return false;
    // The tail: the message text runs to the end of the line.
    const size_t menu = line.find(" menu ");
    if (menu != std::string::npos) {
        int open = 0, count = 0, textAt = -1;
        // %n records where the message text begins but does not count among the conversions, so
        // the result is compared with 2 and textAt is checked on its own.
        if (std::sscanf(line.c_str() + menu, " menu %d remotes %d news %n", &open, &count, &textAt) == 2 &&
            textAt >= 0) {
            t.menuOpen = open != 0;
            t.remoteShips = count;
            t.newestMessage = line.substr(menu + static_cast<size_t>(textAt));
        }
    }
    t.view.onGround = ground != 0;
    t.view.climbing = climbing != 0;
    t.ownsPlasmaGun = plasma != 0;
    t.ownsChainGun = chain != 0;
    // The trace is assigned only after the line has parsed, so a failed read keeps the caller's
    // earlier values.
    trace = t;
    return true;
}

bool waitForTrace(GameProcess& game, const std::function<bool(const PlayTrace&)>& holds) {
    return game.waitFor([&] {
        PlayTrace trace;
        return readPlayTrace(game, trace) && holds(trace);
    });
}

// The program answers a key some ticks late, so the walker aims loosely,
// lets go of W a little before it arrives and waits longer after a press.
std::unique_ptr<TestWalker> windowWalker(GameProcess& game) {
    // These looser settings replace the WalkerPace defaults.
    WalkerPace pace;
    pace.aimedWell = 0.15f;
    pace.walkCone = 0.4f;
    pace.brake = 0.8f;
    pace.pressSettle = 4;
    return std::make_unique<TestWalker>(std::make_unique<WindowLink>(game), pace);
}

bool walkRoute(GameProcess& game, TestWalker& walker, std::chrono::seconds timeout) {
    PlayTrace trace;
    int lastTick = -1;
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!walker.done()) {
        if (std::chrono::steady_clock::now() > deadline || !game.running()) {
            // Keys still held are let go before giving up, so the program is not left with them
            // down.
            walker.releaseAll();
            return false;
        }
        // The walker acts once per new tick; a trace that fails to parse or shows the same tick
        // waits 5 ms and reads again.
        if (!readPlayTrace(game, trace) || trace.tick == lastTick) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        lastTick = trace.tick;
        walker.act();
    }
    walker.act();
    return true;
}
