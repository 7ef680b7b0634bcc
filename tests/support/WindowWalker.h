#pragma once
// A walker for the real program: it sees the player through the trace the
// program writes when VALKOR_PLAY_TRACE names a file, and presses real keys
// in the window. It acts each time the trace shows a new tick.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "support/GameProcess.h"
#include "support/TestWalker.h"

// Set before the program starts so that it writes the trace.
inline constexpr const char* kPlayTraceFile = "play.trace";
void askForPlayTrace();

// Starts the program in a window of the given size with the trace on, and
// from the title menu opens the opening level (Ctrl+K), in the fighter
// docked in the carrier's bay. An empty string, or what went wrong.
std::string openTheCarrierBay(GameProcess& game, int width, int height);

// The last whole line of the trace, parsed; false until one is there.
struct PlayTrace {
    int tick = -1;
    int activity = 0;
    WalkerView view;
    int shipFlight = -1;  // the flight state of the player's ship; -1 none
    Vector3 shipPosition;
    int hand = 1;  // the hand weapon held: 1 pistol, 2 plasma gun, 3 chain gun
    int ammo = 0;  // its shots left
    bool ownsPlasmaGun = false, ownsChainGun = false;
    int health = 100;
    bool menuOpen = false;
    int remoteShips = 0;        // other players' ships in the level
    std::string newestMessage;  // the message list's newest line
};
bool readPlayTrace(const GameProcess& game, PlayTrace& trace);
// Waits until the trace's last line satisfies `holds`.
bool waitForTrace(GameProcess& game, const std::function<bool(const PlayTrace&)>& holds);

// A walker that steers the program in `game`.
std::unique_ptr<TestWalker> windowWalker(GameProcess& game);

// Runs the walker until its route is done; false when that takes longer
// than `timeout` or the program ends.
bool walkRoute(GameProcess& game, TestWalker& walker, std::chrono::seconds timeout);
