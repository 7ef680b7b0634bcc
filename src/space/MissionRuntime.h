#pragma once
// The rules of a mission while it is flown: the triggers with their
// conditions and actions, the objective tested when a ship is destroyed,
// the time limit, and putting the level back to its start ("Continue").
// The outcome leaves the level through one number, the game's
// missionEndCountdown (see the constants below).
#include <cstdint>

class Ship;
class SolarSystem;
class Trigger;

namespace mission {

// missionEndCountdown values.
inline constexpr int kRunning = 0;          // no end, no time limit
inline constexpr int kEvaluate = 1000;      // the end is judged on the next frame
inline constexpr int kSuccessFrames = 400;  // frames of "Mission Accomplished"
inline constexpr int kFailureFrames = 10000;
inline constexpr int kTimeLimitFrames = 1900;  // action 5; counted up from -1900 to 0

// missionObjective values.
inline constexpr int kObjectiveNone = 0;
inline constexpr int kObjectiveDestroyHostiles = 1;

// Trigger condition codes; any other value always holds.
inline constexpr int kConditionInteraction1 = 1;
inline constexpr int kConditionNoActiveHostile = 2;
inline constexpr int kConditionSphereClear = 3;
inline constexpr int kConditionDockedShip = 4;
inline constexpr int kConditionBombPlaced = 5;

// Trigger action codes; any other value only plays the sound.
inline constexpr int kActionEndMission = 1;
inline constexpr int kActionWakeInSphere = 2;
inline constexpr int kActionAllWander = 3;
inline constexpr int kActionWakeDormant = 4;
inline constexpr int kActionTimeLimit = 5;

inline constexpr int kFirstTriggerVoice = 62;  // voice line of trigger sound 0
inline constexpr int kWanderMode = 2;          // the AI mode actions 3 and 4 give

}  // namespace mission

// What the level cannot see for itself.
struct MissionSenses {
    uint8_t interaction = 0;      // 2 once a bomb has been placed on foot
    bool voiceChannelFree = true; // the mission voice channel is quiet
};

// AI-flown with allegiance 0 or 1 (the player's side is 2, neutral negative).
bool isHostile(const Ship& ship);
// Neither detonating nor dormant.
bool isActive(const Ship& ship);
bool anyActiveHostile(const SolarSystem& level);

bool conditionHolds(const SolarSystem& level, const Trigger& trigger, uint8_t interaction);
void applyTriggerAction(SolarSystem& level, const Trigger& trigger);
// A ship woken by the mission picks a target and a mode; a dormant one
// comes out of its sleep.
void wakeShip(Ship& ship);

// One tick of the level's triggers, in list order: every unfired trigger
// the player's ship is inside whose condition holds (and, when it asks for
// silence, while the voice channel is free) plays its line, acts and fires.
void triggerStep(SolarSystem& level, const MissionSenses& senses);

// The mission's side of a destroyed ship: the objective and the player's
// death. A mission already ending keeps the end it has.
void missionShipDestroyed(SolarSystem& level, const Ship& ship);

// Asks for the end of the mission unless the end screen already runs.
void requestMissionEnd(SolarSystem& level);

// One frame of a running time limit (countdown < 0): counts up; on expiry
// every ship in the first trigger's sphere is destroyed and the end is
// judged; otherwise a neutral ship without berths in that sphere is lost
// now and then.
void timeLimitStep(SolarSystem& level, int& countdown);

// "Continue": every free ship back home and reset, carried ships reset on
// their carrier, triggers unfired, the countdown cleared.
void restartLevel(SolarSystem& level);
