#pragma once
// The editor's free camera: a position with a yaw and a pitch (radians),
// apart from the body's look and the map camera. The mouse turns and zooms
// it; held keys fly it once per tick.
#include "math/Vector3.h"
#include "space/CameraRig.h"

struct EditorCamera {
    static constexpr float kFullTurn = 6.28318f;
    static constexpr float kPitchLimit = 1.256636f;  // 72 degrees up or down
    static constexpr float kNear = 1.0f, kFar = 5000.0f;

    Vector3 position;
    float yaw = 0.0f;
    float pitch = 0.0f;
};

// The keys that fly the camera, as they are held now.
struct EditorFlyKeys {
    bool forward = false, back = false;  // W, S
    bool left = false, right = false;    // A, D
    bool down = false, up = false;       // Q, E
    bool space = false, shift = false;   // slower, faster
};

// Where the camera looks: (sin yaw cos pitch, sin pitch, cos yaw cos pitch).
Vector3 editorLookDirection(const EditorCamera& camera);
// The view the editor draws and picks through: up is always world up.
CameraView editorCameraView(const EditorCamera& camera);

// A right-button drag: the yaw wraps into 0..2 pi, the pitch stops at the limit.
void orbitEditorCamera(EditorCamera& camera, float yaw, float pitch);
// The wheel: along the yaw, and up or down by the pitch; the flat part is
// not shortened by the pitch.
void zoomEditorCamera(EditorCamera& camera, float amount);
// One tick of flying: 4 units a tick over a solar system (1 with Space),
// 1 on foot (0.5 with Space); Shift doubles either.
void flyEditorCamera(EditorCamera& camera, const EditorFlyKeys& keys, bool piloting);
// Where the space add commands put a new object while piloting: 50 ahead.
Vector3 editorPlacementPoint(const EditorCamera& camera);
// Ctrl+J over a ship: back off along the view by three collision radii.
void editorCameraToShip(EditorCamera& camera, const Vector3& shipPosition, float collisionRadius);
