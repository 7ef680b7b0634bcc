#pragma once
// The campaign map between missions: its files, the map ship's travel, and
// the hit boxes of the map, the briefing buttons and the mission-end panel.
// GameWorld's enterMissionMap, mapClick, unlockNeighbours and drawMapView
// are built on these.
#include <string>

class GameWorld;
class MissionNode;
class Ship;
struct MapSprites;
class SolarSystem;

namespace campaign {

inline constexpr const char* kMapLevel = "Levels/missionMap.mission";
inline constexpr const char* kMapShipFile = "Ships/Valkor2.ship";
inline constexpr const char* kMapMusic = "Music/overworld.ogg";
inline constexpr int kCommanderVoiceLine = 61;
// Winning this node's mission opens nothing: the route goes on elsewhere.
inline constexpr int kDeadEndNode = 5;
// A node is under the cursor within this many pixels either way.
inline constexpr int kHitRadius = 10;
// Mission files this short name nothing that can be launched.
inline constexpr size_t kMinFileLength = 4;

// The music a mission launched from the node plays.
const char* launchMusicFor(int nodeId);

// The node a destination id stands for: that node, or the first node when
// the id names none (a hand-edited progress file); null on an empty map.
MissionNode* destinationNode(const SolarSystem& map, int& destinationNodeID);

// Map ship travel. The ship turns first and moves only while it points
// along its course (or straight against it).
void startTravel(Ship& ship, const MissionNode& from, const MissionNode& to);
void travelStep(Ship& ship);

enum class BriefingButton { None, Launch, Exit };
// The briefing's button under the pointer (window pixels, origin bottom
// left) for a W x H view with the given field of view.
BriefingButton briefingButtonAt(float px, float py, int W, int H, float fovDegrees);

enum class EndPanelChoice { None, Continue, Exit, Difficulty };
// The mission-end panel's choice under the pointer (origin bottom left).
EndPanelChoice endPanelChoiceAt(float px, float py, int W, int H);

// Writes the campaign progress of the loaded map; a failure is shown as a
// message. True when written.
bool saveProgress(GameWorld& world, const std::string& path, const std::string& slotName);
// Reads a progress file onto the loaded map and moves the map ship to the
// destination; a damaged file is refused with a message.
void loadProgress(GameWorld& world, const std::string& path);
// Puts the map ship on the destination node.
void placeMapShip(GameWorld& world);
// Points the map camera so the first view shows the destination node and
// every open node, whatever the window's shape; never nearer than the
// camera's usual height over the destination.
void frameMapCamera(GameWorld& world);

// One game tick on the map: ships, the map ship's travel and the planets.
void mapTick(GameWorld& world);
// The overlay's ring round the player's node and the names of that node and
// its open neighbours, at the nodes' window points of this frame.
void drawPlayerNodeAndNames(const GameWorld& world);
// The map's sprites, loaded once with the context current.
void loadMapSprites(MapSprites& sprites);

}  // namespace campaign
