#pragma once
// The mission-end panel as a state machine over missionEndCountdown, one
// step per drawn frame. The step only decides; GameWorld::missionEndStep
// plays the voice and changes screens.

namespace mission_end {

inline constexpr int kWon = 1;     // missionOutcome: "Mission Accomplished"
inline constexpr int kFailed = 2;  // missionOutcome: "Critical Mission Failure"
inline constexpr int kFirstSuccessVoice = 0;  // commander lines 0..2
inline constexpr int kFirstFailureVoice = 3;  // commander lines 3..5
inline constexpr int kQuietAfterVoice = 64;   // a mission line that speaks the success itself
inline constexpr int kSideMissionNode = 5;    // a leaf of the map: winning it opens nothing
inline constexpr int kFinalMissionNode = 6;   // winning it rolls the credits
inline constexpr const char* kCreditsLevel = "Levels/credits.txt";

}  // namespace mission_end

enum class MissionEndFinish { None, Map, Credits };

// What one frame of the panel asks for.
struct MissionEndFrame {
    int voice = -1;             // commander line to play, -1 none
    bool centreCursor = false;  // the end was just judged
    MissionEndFinish finish = MissionEndFinish::None;
    bool unlockNeighbours = false;  // open the map neighbours of the mission's node
};

// One frame while countdown > 0. outcome is 0 until the end is judged at
// 1000, then 1 (won) or 2 (failed); it is judged only once, so the failure
// panel counting down through 1000 does not start over. lastVoice is the
// last voice line started; missionNode the map node of the mission.
MissionEndFrame advanceMissionEnd(int& countdown, int& outcome, bool playerAlive, int lastVoice, int missionNode);
