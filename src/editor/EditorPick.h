#pragma once
// Picking with the pointer: the object under a window point, the objects
// inside a dragged rectangle, and the gizmo's place at the middle of the
// selection. A pick toggles: a second click on the selected object lets it
// go, a click on empty space clears the selection, and Shift adds to the
// selection or takes out of it.
#include "editor/EditorView.h"
#include "math/Vector3.h"

class EditorLevel;
class GameBase;
class Platform;
class Ship;
class ShipInterior;
class SolarSystem;

// The keys held with a pointer action.
struct EditorHeld {
    bool shift = false;
    bool space = false;
};

// The selection filter's items, by their place in the popup.
enum PickFilter : int {
    PickAll = 0,
    PickPlatformsOrShips = 1,
    PickLightsOrTriggers = 2,
    PickBlooms = 3,
    PickMarkers = 4,
    PickPickUps = 5,
    PickEnemies = 6,
};
inline constexpr int kPickFilterCount = 7;

// Distance from start to where start..end meets the platform's geometry; 0
// for a miss.
float platformHitDistance(const Platform& platform, const Vector3& start, const Vector3& end);
// The same for a ship's hull, in the ship's own frame.
float shipPickDistance(const Ship& ship, const Vector3& start, const Vector3& end);

// The pick of the ray start..end. Nothing happens while a gizmo handle is held.
void pickAt(ShipInterior& level, const Vector3& start, const Vector3& end, bool shift);
void pickAt(SolarSystem& level, const Vector3& start, const Vector3& end, bool shift);

// The rectangle from pressPosition to dragPosition, once it is wider and
// taller than 5 pixels. An interior takes every kind the filter allows in
// front of the eye (with Shift, only corners not hidden behind a platform);
// a solar system only ships that are not turrets.
void selectInRectangle(ShipInterior& level, const EditorView& view, bool shift);
void selectInRectangle(SolarSystem& level, const EditorView& view);
inline constexpr float kRectangleThreshold = 5.0f;  // pixels on each axis

// dragOrigin := the mean home of the selection; the origin when it is empty.
void centreDragOrigin(EditorLevel& level);

// Every object of the selection takes the drag in turn; selected ends on
// the last one. The pointer step is halved (a solar system doubles it with
// Shift), or cut to an eighth with Space.
void dragSelection(SolarSystem& level, int kind, int dx, int dy, const EditorHeld& held);
void dragSelection(ShipInterior& level, int kind, int dx, int dy, const EditorHeld& held);
