#pragma once
// A test pilot with a player's hands and eyes. It reads only what the
// screen shows a player (the HUD target and its lock, the candidates, the
// radar's ships, the notice and the time left) and acts only through the
// canvas: keys pressed and released, and mouse motion. It chooses where to
// steer with the game's own attack lead.
#include <set>
#include <vector>

#include "math/Vector3.h"

class CanvasInput;
class GameWorld;
class Ship;

class TestPilot {
public:
    // `useMissiles`: arm the launcher and fire on a complete lock.
    TestPilot(GameWorld& world, CanvasInput& input, bool useMissiles);

    // One tick's worth of hands, before the tick runs.
    void act();
    // Lets go of every key.
    void releaseAll();

private:
    void hold(int key, bool down);
    void tap(int key);
    void lookTowards(const Ship& own, const Vector3& direction);
    bool leaveCarrier(Ship& own);
    Ship* hostileOnRadar(const Ship& own) const;
    void chooseTarget(const Ship& own);
    void attack(Ship& own, Ship& target);
    bool fuseRunning() const;

    GameWorld& world_;
    CanvasInput& input_;
    bool useMissiles_;
    bool missilesArmed_ = false;
    int ticks_ = 0;
    int lastTargetPress_ = -100;
    int lastWeaponPress_ = -100;
    int lastMissile_ = -100;
    bool leftBay_ = false;
    bool fuseStartKnown_ = false;
    Vector3 fuseStart_;
    bool leaving_ = false;
    bool retreating_ = false;
    Vector3 exitHeading_;
    std::set<int> held_;
    std::vector<int> tapped_;
};
