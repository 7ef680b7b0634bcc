#pragma once
// A test pilot with a player's hands and eyes. It reads only what the
// screen shows a player (the HUD target and its lock, the candidates, the
// radar's ships, the notice and the time left) and acts only through the
// canvas: keys pressed and released, and mouse motion. It chooses where to
// steer with the game's own attack lead.
#include <map>
#include <set>
#include <vector>

#include "math/Vector3.h"
#include "support/HeldKeys.h"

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
    void watchProgress(const Ship& own);
    void chooseWeaponSet(const Ship& own, const Ship& target);
    bool gunsReady(const Ship& own);
    void attack(Ship& own, Ship& target);
    void rememberHostiles(const Ship& own);
    void search(const Ship& own);
    bool fuseRunning() const;

    GameWorld& world_;
    CanvasInput& input_;
    HeldKeys keys_;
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
    // The target being worn down: what the target screen showed of it when
    // it last lost shield or hull, and when. One that stops losing any is
    // left alone for a while (a sight line that never opens, a shield that
    // keeps coming back).
    const Ship* watched_ = nullptr;
    int watchedStrength_ = 0;
    int lastProgress_ = 0;
    const Ship* shunned_ = nullptr;
    int shunnedUntil_ = 0;
    // The tick each weapon set's LASER reading ran dry; the set is left to
    // refill until its charge has had time to come back.
    int emptySince_[2] = {-100000, -100000};
    bool waitingForCharge_ = false;
    // Where each hostile was last seen (on the radar or as the target),
    // for when none shows.
    std::map<const Ship*, Vector3> lastSeen_;
    // A knife fight with a fighter too close to bring the guns round: after
    // a while of it, the pilot breaks away to open the range.
    int nearSince_ = -1;
    int breakAwayUntil_ = 0;
    std::vector<int> tapped_;
};
