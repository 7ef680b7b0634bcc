// The mission rules of a level: trigger conditions and actions, when a
// trigger fires, the objective tested as ships are destroyed, the time limit
// and the restart, on small levels of box-shaped ships.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ShipFixture.h"
#include "game/OverlayText.h"
#include "math/Random.h"
#include "space/Laser.h"
#include "space/ShipAi.h"
#include "space/MissionRuntime.h"

namespace {

// Every test starts with the player in a fighter at the origin. The level writes its end countdown
// into the fixture's countdown field, and each carrier added brings in a docked turret.
class MissionRuntimeTest : public ShipFixture {
protected:
    void SetUp() override {
        ShipFixture::SetUp();
        writeText("Ships/turret.ship", "shipModel: Models/box.obj\nisTurret: 1\n");
        writeText("Ships/carrier.ship", "shipModel: Models/station.obj\n"
                                        "dockingStation: 0 -10 50 10 12 10\n"
                                        "dockedShip: turret.ship 0 40 0 0 1 0 0 2 0 0 1 0 1 0 -1 0 0\n");
        player = add("fighter.ship", {0, 0, 0});
        level.setPlayerShip(player);
        level.missionEndCountdown = &countdown;
        resetGameRandom();
    }

public:
    // A dormant ship gets aiControlled 2 and any other ship gets 1. Side 0 is the side conditions
    // 2 and 3 count as hostile.
    Ship* hostile(Vector3 at, uint8_t state = FreeFlight) {
        Ship* ship = add("fighter.ship", at);
        ship->aiControlled = state == Dormant ? 2 : 1;
        ship->allegiance = 0;
        ship->flightState = state;
        return ship;
    }

    // The radius goes in boundsMax.x, the value the runtime compares distances against.
    Trigger* trigger(Vector3 at, float radius, int condition, int action) {
        Trigger* t = level.addTrigger(at);
        t->boundsMax.x = radius;
        t->condition = condition;
        t->action = action;
        return t;
    }

    Ship* player = nullptr;
    int countdown = 0;
};

// --- conditions ---

struct ConditionCase {
    const char* name;
    int condition;
    uint8_t interaction;
    std::function<void(MissionRuntimeTest&, Ship& player)> setUp;
    bool holds;
};

// Going by the rows: 1 needs interaction 1 and 5 needs 2. 2 fails while a flown side-0 or side-1
// ship is neither dormant nor detonating. 3 fails while a non-detonating hostile, even a dormant
// one, is strictly inside the radius; a ship at 100 sits on the radius and counts as outside. 4
// needs a docking pod, or the icarus moving along z. Other numbers always hold.
TEST_F(MissionRuntimeTest, ConditionTable) {
    using T = MissionRuntimeTest;
    const auto nothing = [](T&, Ship&) {};
    const std::vector<ConditionCase> cases = {
        {"1 waits for interaction value 1", 1, 1, nothing, true},
        {"1 is not a placed bomb", 1, 2, nothing, false},
        {"2 with an active hostile far away", 2, 0, [](T& t, Ship&) { t.hostile({5000, 0, 0}); }, false},
        {"2 with a hostile of side 1", 2, 0, [](T& t, Ship&) { t.hostile({5000, 0, 0})->allegiance = 1; }, false},
        {"2 with only a dormant hostile", 2, 0, [](T& t, Ship&) { t.hostile({5000, 0, 0}, Dormant); }, true},
        {"2 with only a detonating hostile", 2, 0, [](T& t, Ship&) { t.hostile({50, 0, 0}, Detonating); }, true},
        {"2 ignores neutral and own-side AI ships and side-0 ships nobody flies", 2, 0,
         [](T& t, Ship&) {
             t.hostile({50, 0, 0})->allegiance = -1;
             t.hostile({50, 0, 0})->allegiance = 2;
             t.hostile({50, 0, 0})->aiControlled = 0;
         },
         true},
        {"3 with a dormant hostile inside", 3, 0, [](T& t, Ship&) { t.hostile({50, 0, 0}, Dormant); }, false},
        {"3 with a detonating hostile inside", 3, 0, [](T& t, Ship&) { t.hostile({50, 0, 0}, Detonating); }, true},
        {"3 with an active hostile outside", 3, 0, [](T& t, Ship&) { t.hostile({100, 0, 0}); }, true},
        {"4 in a docking pod", 4, 0, [](T&, Ship& p) { p.modelPath = "Models/dockpod.obj"; }, true},
        {"4 in the icarus at rest", 4, 0,
         [](T&, Ship& p) {
             p.modelPath = "Models/icarus.obj";
             p.velocity = {0, 0.05f, 0};
         },
         false},
        {"4 in the icarus under way", 4, 0,
         [](T&, Ship& p) {
             p.modelPath = "Models/icarus.obj";
             p.velocity = {0, 0, 0.1f};
         },
         true},
        {"4 in a fighter", 4, 0, [](T&, Ship& p) { p.velocity = {0, 0, 5}; }, false},
        {"5 after a bomb", 5, 2, nothing, true},
        {"5 before any bomb", 5, 0, nothing, false},
        {"0 always", 0, 0, [](T& t, Ship&) { t.hostile({50, 0, 0}); }, true},
        {"-1 always", -1, 0, nothing, true},
        {"9 always", 9, 0, nothing, true},
    };
    for (const ConditionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty level with a fresh player, so ships from earlier rows do
        // not count.
        level.clearLevel();
        player = add("fighter.ship", {0, 0, 0});
        level.setPlayerShip(player);
        Trigger* t = trigger({0, 0, 0}, 100, c.condition, -1);
        c.setUp(*this, *player);
        EXPECT_EQ(conditionHolds(level, *t, c.interaction), c.holds);
    }
}

// --- actions ---

TEST_F(MissionRuntimeTest, CountdownActionsRespectARunningEnd) {
    // Action 1 starts the 1000-frame end from 0 or from a running time limit, but not over an end
    // that is already running. Action 5 starts the -1900 time limit only from 0. Other actions
    // leave the countdown alone.
    struct Case {
        int action, before, after;
    };
    const Case cases[] = {
        {1, 0, 1000},   {1, -300, 1000}, {1, 400, 400},    {1, 9000, 9000},  // the end screen is never restarted
        {5, 0, -1900},  {5, -300, -300}, {5, 400, 400},    {5, 1000, 1000},  // a limit only from a quiet mission
        {-1, 0, 0},     {9, -300, -300}, {3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("action " + std::to_string(c.action) + " from " + std::to_string(c.before));
        Trigger* t = trigger({0, 0, 0}, 100, 0, c.action);
        countdown = c.before;
        applyTriggerAction(level, *t);
        EXPECT_EQ(countdown, c.after);
    }
}

// Action 2 tests where each AI ship started, not where it is now. The sleeper started 300 away,
// inside radius 500, so it flies and attacks the player with an aiTimer from 200 to 399.
TEST_F(MissionRuntimeTest, ActionTwoWakesAiShipsWhoseHomeIsInside) {
    Ship* sleeper = hostile({300, 0, 0}, Dormant);
    Ship* awayFromHome = hostile({5000, 0, 0});
    awayFromHome->position = {10, 0, 0};  // inside now, but home is far
    // Added with no AI, so the trigger passes it over.
    Ship* flownByNobody = add("fighter.ship", {20, 0, 0});
    Trigger* t = trigger({0, 0, 0}, 500, 0, mission::kActionWakeInSphere);
    applyTriggerAction(level, *t);

    EXPECT_EQ(sleeper->flightState, FreeFlight) << "a woken ship flies";
    EXPECT_EQ(sleeper->aiMode, AiAttack);
    EXPECT_EQ(sleeper->target, player);
    EXPECT_GE(sleeper->aiTimer, 200);
    EXPECT_LT(sleeper->aiTimer, 400);
    EXPECT_EQ(awayFromHome->aiTimer, 0);
    EXPECT_EQ(awayFromHome->target, nullptr);
    EXPECT_EQ(flownByNobody->aiTimer, 0);
}

// Every AI ship wanders, neutral or dormant, but only its mode changes.
TEST_F(MissionRuntimeTest, ActionThreeSendsEveryAiShipWandering) {
    Ship* a = hostile({300, 0, 0});
    Ship* sleeper = hostile({600, 0, 0}, Dormant);
    Ship* neutral = hostile({900, 0, 0});
    neutral->allegiance = -1;
    applyTriggerAction(level, *trigger({0, 0, 0}, 10, 0, mission::kActionAllWander));
    for (Ship* s : {a, sleeper, neutral}) EXPECT_EQ(s->aiMode, AiWander);
    EXPECT_EQ(sleeper->flightState, Dormant) << "wandering does not wake";
    // The player's aiMode keeps its starting value of 3.
    EXPECT_EQ(player->aiMode, 3) << "the player's ship is nobody's AI";
}

// Eight sleepers make it likely that both outcomes come up: some wander with an aiTimer of 0,
// others are woken with a timer of at least 200.
TEST_F(MissionRuntimeTest, ActionFourWakesEveryDormantShipToWanderOrFight) {
    std::vector<Ship*> sleepers;
    for (int i = 0; i < 8; ++i) sleepers.push_back(hostile({1000.0f + 100.0f * static_cast<float>(i), 0, 0}, Dormant));
    Ship* awake = hostile({500, 0, 0});
    Ship* carrier = add("carrier.ship", {0, 0, 3000});
    ASSERT_NE(carrier, nullptr);
    Ship* turret = level.ships.back().get();
    ASSERT_EQ(turret->carrier, carrier);
    // The docked turret is put to sleep by hand to check that waking does not take it off its
    // carrier.
    turret->aiControlled = 2;
    turret->flightState = Dormant;

    applyTriggerAction(level, *trigger({0, 0, 0}, 10, 0, mission::kActionWakeDormant));
    int wandering = 0, woken = 0;
    for (Ship* s : sleepers) {
        EXPECT_EQ(s->flightState, FreeFlight);
        if (s->aiMode == AiWander && s->aiTimer == 0) ++wandering;
        else if (s->aiTimer >= 200) ++woken;
    }
    EXPECT_EQ(wandering + woken, 8);
    EXPECT_GT(wandering, 0);
    EXPECT_GT(woken, 0);
    EXPECT_EQ(turret->flightState, Attached) << "a woken turret stays on its carrier";
    // An already awake ship is left as it was.
    EXPECT_EQ(awake->aiMode, 3);
    EXPECT_EQ(awake->aiTimer, 0);
}

// --- when triggers fire ---

TEST_F(MissionRuntimeTest, OnlyAPlayerStrictlyInsideSetsATriggerOff) {
    Trigger* t = trigger({0, 0, 100}, 100, 0, mission::kActionEndMission);
    triggerStep(level, {});
    EXPECT_EQ(t->fired, 0) << "at exactly the radius";
    player->position = {0, 0, 1};
    triggerStep(level, {});
    EXPECT_EQ(t->fired, 1);
    EXPECT_EQ(countdown, 1000);

    // With no player ship there is nobody to be inside, so even a radius of 1e6 fires nothing.
    level.setPlayerShip(nullptr);
    Trigger* other = trigger({0, 0, 0}, 1e6f, 0, 3);
    triggerStep(level, {});
    EXPECT_EQ(other->fired, 0) << "nobody to be inside";
}

// Condition 2 fails while the enemy flies, and the trigger is tried again on each step until it
// holds.
TEST_F(MissionRuntimeTest, AFailingConditionIsTriedEveryTickAndTheTriggerFiresOnce) {
    Ship* enemy = hostile({2000, 0, 0});
    Trigger* t = trigger({0, 0, 0}, 100, mission::kConditionNoActiveHostile, mission::kActionAllWander);
    // A sound slot that does not exist does not stop the trigger from firing.
    t->soundIndex = 4;  // no such slot: it fires silently
    for (int i = 0; i < 5; ++i) triggerStep(level, {});
    EXPECT_EQ(t->fired, 0);
    EXPECT_EQ(enemy->aiMode, 3);

    enemy->flightState = Detonating;
    triggerStep(level, {});
    EXPECT_EQ(t->fired, 1) << "on the first tick the condition holds";
    EXPECT_EQ(enemy->aiMode, AiWander);
    // The wander is undone by hand to show that the fired trigger does not act a second time.
    enemy->aiMode = 3;
    triggerStep(level, {});
    EXPECT_EQ(enemy->aiMode, 3) << "fired triggers stay quiet";
}

// A busy voice channel holds a trigger back even when its condition holds. A default MissionSenses
// lets it fire, so by default the channel counts as free.
TEST_F(MissionRuntimeTest, RequireSilenceWaitsForTheVoiceChannelAndStillNeedsItsCondition) {
    Trigger* t = trigger({0, 0, 0}, 100, 0, mission::kActionTimeLimit);
    t->requireSilence = 1;
    MissionSenses busy;
    busy.voiceChannelFree = false;
    for (int i = 0; i < 3; ++i) triggerStep(level, busy);
    EXPECT_EQ(t->fired, 0) << "the condition holds, but a voice is speaking";
    triggerStep(level, {});
    EXPECT_EQ(t->fired, 1);
    EXPECT_EQ(countdown, -1900);

    Ship* enemy = hostile({3000, 0, 0});
    Trigger* waiting = trigger({0, 0, 0}, 100, mission::kConditionNoActiveHostile, mission::kActionEndMission);
    waiting->requireSilence = 1;
    triggerStep(level, {});
    EXPECT_EQ(waiting->fired, 0) << "silence alone does not make the condition hold";
    enemy->flightState = Detonating;
    triggerStep(level, {});
    EXPECT_EQ(waiting->fired, 1);
}

// Update with false runs the triggers and reads the condition value through
// level.interactionValue; update with true, the editor, skips them.
TEST_F(MissionRuntimeTest, TheLevelTickRunsTriggersWithTheGamesInteractionValueOutsideTheEditor) {
    uint8_t interaction = 0;
    level.interactionValue = &interaction;
    Trigger* t = trigger({0, 0, 0}, 100, mission::kConditionBombPlaced, mission::kActionEndMission);
    level.update(false);
    EXPECT_EQ(t->fired, 0);
    interaction = 2;
    level.update(true);
    EXPECT_EQ(t->fired, 0) << "the editor runs no triggers";
    level.update(false);
    EXPECT_EQ(t->fired, 1);
    EXPECT_EQ(countdown, 1000);
}

// --- the objective ---

TEST_F(MissionRuntimeTest, ObjectiveOneEndsWhenTheLastActiveHostileIsDestroyed) {
    level.missionObjective = mission::kObjectiveDestroyHostiles;
    Ship* a = hostile({500, 0, 0});
    Ship* b = hostile({600, 0, 0});
    hostile({700, 0, 0}, Dormant);  // asleep: not in the way of the objective
    Ship* rock = add("fighter.ship", {800, 0, 0});
    rock->allegiance = -1;
    shipDestroyed(level, *rock);
    shipDestroyed(level, *a);
    EXPECT_EQ(countdown, 0);
    shipDestroyed(level, *b);
    EXPECT_EQ(countdown, 1000);
}

// setAllegiance also makes the docked turret hostile. Destroying the carrier sets its turret off
// too, so no hostile is left and the end starts.
TEST_F(MissionRuntimeTest, ACarrierAndItsTurretsDestroyedTogetherEndTheMission) {
    level.missionObjective = mission::kObjectiveDestroyHostiles;
    Ship* carrier = add("carrier.ship", {0, 0, 3000});
    ASSERT_NE(carrier, nullptr);
    carrier->aiControlled = 1;
    carrier->setAllegiance(0);
    Ship* turret = level.ships.back().get();
    ASSERT_TRUE(isHostile(*turret));
    shipDestroyed(level, *carrier);
    EXPECT_EQ(turret->flightState, Detonating);
    EXPECT_EQ(countdown, 1000);
}

// With the default objective, destroying a hostile ends nothing.
TEST_F(MissionRuntimeTest, WithoutAnObjectiveOnlyThePlayersDeathEndsTheMission) {
    Ship* a = hostile({500, 0, 0});
    shipDestroyed(level, *a);
    EXPECT_EQ(countdown, 0);
    shipDestroyed(level, *player);
    EXPECT_EQ(countdown, 1000);
}

// A positive countdown is an end already showing, and a death leaves it alone. A negative one is a
// time limit, and the death replaces it with the 1000-frame end.
TEST_F(MissionRuntimeTest, ADeathDuringTheEndScreenKeepsTheEndButEndsATimeLimit) {
    countdown = 399;  // "Mission Accomplished" is showing
    shipDestroyed(level, *player);
    EXPECT_EQ(countdown, 399);

    level.clearLevel();
    player = add("fighter.ship");
    level.setPlayerShip(player);
    countdown = -500;
    shipDestroyed(level, *player);
    EXPECT_EQ(countdown, 1000);
}

// --- the time limit ---

TEST_F(MissionRuntimeTest, ATimeLimitShowsOneMinuteThreeAndCountsUpEachFrame) {
    applyTriggerAction(level, *trigger({0, 0, 0}, 100, 0, mission::kActionTimeLimit));
    ASSERT_EQ(countdown, -1900);
    timeLimitStep(level, countdown);
    EXPECT_EQ(countdown, -1899);
    EXPECT_EQ(formatTimeLeft(countdown), "Time Left: 1: 3");
}

// Only the first trigger added is the zone: radius 500 around z = 2000.
TEST_F(MissionRuntimeTest, ExpiryDestroysEveryShipInsideTheFirstTrigger) {
    trigger({0, 0, 2000}, 500, 0, -1);
    trigger({0, 0, 0}, 500, 0, -1);  // only the first trigger is the zone
    Ship* inside = hostile({0, 0, 2100});
    Ship* station = add("carrier.ship", {0, 100, 1800});
    Ship* outside = hostile({0, 0, 2600});
    // From -2 the first step only reaches -1. The second step reaches the end, sets 1000 and
    // destroys the zone.
    countdown = -2;
    timeLimitStep(level, countdown);
    EXPECT_EQ(countdown, -1);
    EXPECT_EQ(inside->deathTimer, 0);
    timeLimitStep(level, countdown);
    EXPECT_EQ(countdown, 1000);
    EXPECT_EQ(inside->flightState, Detonating);
    // The station at (0, 100, 1800) is about 224 from the zone's centre, so it goes too, berths or
    // not; the ship at z = 2600 is 600 away and is spared.
    EXPECT_EQ(station->flightState, Detonating);
    EXPECT_EQ(outside->deathTimer, 0);
    EXPECT_EQ(player->deathTimer, 0) << "the player is in the second trigger only";
}

// With no trigger there is no zone, so expiry only starts the end.
TEST_F(MissionRuntimeTest, ExpiryWithoutAnyTriggerOnlyEndsTheMission) {
    countdown = -1;
    timeLimitStep(level, countdown);
    EXPECT_EQ(countdown, 1000);
    EXPECT_EQ(player->deathTimer, 0);
}

// While the limit runs, a neutral ship without berths inside the zone is destroyed when its draw
// comes out 0. The station has berths and the enemy is not neutral, so neither is drawn for.
TEST_F(MissionRuntimeTest, NeutralShipsWithoutBerthsInTheZoneAreLostAtRandom) {
    // A start of the generator whose next draw is 0.
    unsigned int seed = 1;
    for (;; ++seed) {
        resetGameRandom(seed);
        if (gameRandom() == 0) break;
    }
    trigger({0, 0, 0}, 5000, 0, -1);
    Ship* station = add("carrier.ship", {0, 0, 3000});
    station->allegiance = -1;  // has berths: never drawn for
    Ship* crystal = add("fighter.ship", {100, 0, 0});
    crystal->allegiance = -1;
    Ship* enemy = hostile({200, 0, 0});
    // The generator is reset again right before the step, so the crystal's draw is that 0.
    resetGameRandom(seed);
    countdown = -1000;
    timeLimitStep(level, countdown);
    EXPECT_EQ(crystal->flightState, Detonating);
    EXPECT_EQ(station->deathTimer, 0);
    EXPECT_EQ(enemy->deathTimer, 0);
    EXPECT_EQ(countdown, -999);
}

// --- restart ---

TEST_F(MissionRuntimeTest, RestartBringsShipsHomeResetAndTriggersUnfired) {
    Ship* enemy = hostile({500, 0, 0});
    Ship* sleeper = hostile({900, 0, 0}, Dormant);
    Ship* carrier = add("carrier.ship", {0, 0, 3000});
    Ship* turret = level.ships.back().get();
    Trigger* t = trigger({0, 0, 0}, 100, 0, 3);
    t->fired = 1;
    enemy->position = {40, 40, 40};
    enemy->velocity = {1, 2, 3};
    enemy->target = player;
    shipDestroyed(level, *enemy);
    sleeper->flightState = FreeFlight;
    shipDestroyed(level, *carrier);
    countdown = 9000;

    restartLevel(level);
    EXPECT_EQ(enemy->position, (Vector3{500, 0, 0}));
    EXPECT_EQ(enemy->velocity, (Vector3{0, 0, 0}));
    EXPECT_EQ(enemy->flightState, FreeFlight);
    EXPECT_EQ(enemy->deathTimer, 0);
    EXPECT_EQ(enemy->hull, enemy->maxHull);
    EXPECT_EQ(enemy->target, nullptr);
    EXPECT_EQ(sleeper->flightState, Dormant) << "asleep again until the mission wakes it";
    EXPECT_EQ(carrier->deathTimer, 0);
    EXPECT_EQ(turret->flightState, Attached);
    EXPECT_EQ(turret->carrier, carrier);
    EXPECT_EQ(t->fired, 0);
    EXPECT_EQ(countdown, 0);
}

}  // namespace
