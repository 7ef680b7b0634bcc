#pragma once
// The level editor's model: the editor camera, the keys held while it is
// on, the gizmo, and the mouse and key operations on the level being
// edited. The game hands it the scene at each call, so the edited level is
// chosen anew by where the player is; the selection, tool and filter stay
// in the levels. No window is needed: tests drive it as the canvas does.
#include <string>

#include "editor/EditorCamera.h"
#include "editor/EditorPick.h"
#include "editor/EditorShortcuts.h"
#include "editor/EditorView.h"
#include "editor/Gizmo.h"

class EditorLevel;
class Ship;
class ShipInterior;
class SolarSystem;

// What one editor call works on.
struct EditorScene {
    EditorScene(SolarSystem& solar, ShipInterior& inside) : solarSystem(solar), interior(inside) {}

    SolarSystem& solarSystem;
    ShipInterior& interior;
    bool editsInterior = false;  // on foot or at a terminal; else the solar system
    bool piloting = false;       // flying a ship (not on the mission map)
    bool onMap = false;          // the mission map: drags go five times as far
    float fov = 45.0f;
    int width = 1, height = 1;   // the canvas
    bool fourView = false;       // the perspective view is the lower right quarter
    Vector3 bodyPosition;        // the player on foot, for Ctrl+J
    const Ship* playerShip = nullptr;

    EditorLevel& level() const;
};

// What an operation reports to the player; empty when nothing needs saying.
struct EditorOutcome {
    bool done = false;
    std::string message;
};

class LevelEditor {
public:
    // Key codes as the toolkit sends them (the routing checks they agree).
    static constexpr int kSpaceKey = 32;
    static constexpr int kShiftKey = 306;

    EditorCamera camera;
    EditorFlyKeys keys;

    // --- keys: held keys fly the camera and shape picks and drags ---
    void keyDown(int keyCode, bool ctrl);
    void keyUp(int keyCode);
    void releaseKeys() { keys = {}; }
    EditorHeld held() const { return {keys.shift, keys.space}; }

    // --- the view ---
    EditorView view(const EditorScene& scene) const;
    // A window point (origin top left) in the perspective view's pixels.
    void toViewPoint(const EditorScene& scene, int& x, int& y) const;

    // --- mouse ---
    // Picks at (x, y) and, unless a gizmo handle is held, records the press
    // that may become a rectangle.
    void selectAt(const EditorScene& scene, int x, int y);
    // Finds the gizmo handle under the pointer, then completes a pending
    // rectangle selection.
    void hoverAt(const EditorScene& scene, int x, int y);
    // One drag step along the held handle; the pointer's place is kept for
    // the rectangle.
    void dragBy(const EditorScene& scene, int dx, int dy, int x, int y);
    void zoom(float amount) { zoomEditorCamera(camera, amount); }
    void orbit(float yaw, float pitch) { orbitEditorCamera(camera, yaw, pitch); }

    // --- once per tick and once per frame step ---
    void flyStep(bool piloting) { flyEditorCamera(camera, keys, piloting); }
    // What the editor view shows changes here, once per frame however many
    // views draw it: the selection's fade and the markers' pulse, the
    // markers' and enemies' places, the planets at home, the lights chosen
    // for the eye and the gizmo placed for the view.
    void frameStep(const EditorScene& scene);

    // --- the tool buttons and the selection-filter popup ---
    // Move (1), scale (2), texture scale (3) or rotate (4), on both levels at once.
    static void setTransformMode(const EditorScene& scene, int mode);
    // The popup's item (0 "All" .. 6) on the edited level; others are ignored.
    static void setPickFilter(const EditorScene& scene, int filter);

    // --- keys and commands ---
    EditorOutcome shortcut(const EditorScene& scene, int keyCode, bool ctrl);
    EditorOutcome run(const EditorScene& scene, EditorCommand command);
    // Writes the edited level to path, replacing the file only once the
    // whole of it is written; a failed save leaves the old file and says so.
    EditorOutcome save(const EditorScene& scene, const std::string& path) const;

    // The gizmo's handle length in the last view it was placed in.
    float handleLength = 1.0f;
};
