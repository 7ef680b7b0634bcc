#pragma once
// What both level kinds share: the editor's selection and drag state, the
// model cache and the point lights with their animation and the choice of
// the nearest ones.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "world/LevelObjects.h"
#include "world/ModelCache.h"

class EditorLevel {
public:
    static constexpr int kNearestLights = 7;
    static constexpr float kDegreesToRadians = 0.0174533f;
    static constexpr float kClockStep = 0.01f;  // level clock per tick

    EditorLevel() = default;
    virtual ~EditorLevel() = default;
    EditorLevel(const EditorLevel&) = delete;
    EditorLevel& operator=(const EditorLevel&) = delete;
    EditorLevel(EditorLevel&&) noexcept = default;

    GameBase* selected = nullptr;
    int transformMode = 1;  // 1 move, 2 scale, 3 texture scale, 4 rotate
    uint8_t pressPending = 0;
    Vector3 pressPosition;  // window coordinates, y up
    Vector3 dragPosition;
    uint8_t axisLockX = 0, axisLockY = 0, axisLockZ = 0, freeDrag = 0;
    Vector3 dragOrigin;  // where the gizmo stands
    float levelClock = 0.0f;
    std::vector<GameBase*> selection;  // every object marked in the editor
    GameBase* pickResult = nullptr;        // what the last pick hit; null when it hit nothing
    GameBase* previousSelected = nullptr;  // selected as the last pick left it: picked again, it deselects
    uint8_t pickChanged = 0;  // a pick wants the property panel refreshed (read by selectionChanged)
    int pickFilter = 0;       // the selection filter's item: 0 everything, else one group of kinds
    // The markers' look: the disks' pulse (a saw-tooth 0.5..3) and the
    // boxes' texture scroll, advanced once per frame step.
    float markerPulse = 1.0f;
    float markerScroll = 0.0f;
    // The selected objects fade in and out by the sine of this phase,
    // advanced once per frame step of the editor.
    float selectionPhase = 0.0f;
    // The gizmo as the last frame step placed it for the view: the handle
    // length the drawing scales its unit handles by, and the centre and the
    // three handle ends in window pixels (y up).
    float gizmoHandleLength = 1.0f;
    Vector3 gizmoCentre, gizmoXEnd, gizmoYEnd, gizmoZEnd;
    ModelCache modelCache;

    int lightCount = 0;
    std::vector<std::unique_ptr<Light>> lights;
    std::array<Light*, kNearestLights> nearestLights{};

    // Appends a light placed at (x, y, z); it becomes the current light.
    Light* addLight(float x, float y, float z);
    Light* currentLight() { return lights.empty() ? nullptr : lights.back().get(); }
    // Takes one light out of the level (a ship's light when the ship goes).
    void removeLight(Light* light);

    // The models, the lights and the editor's references into the lists.
    virtual void clearLevel();

    // Moves, scales, turns or retextures the selected object by a mouse
    // drag. kind: 1 x, 2 y, 3 z, 4 free. Space held halves the deltas.
    virtual void dragSelected(int kind, int dx, int dy, bool spaceHeld = false);

    // One tick of every light's pulse and easing, and of the level clock.
    void animateLights();
    // Picks the up to seven relevant lights nearest the eye, in order.
    void chooseNearestLights(const Vector3& eye, const Vector3& viewDirection);

    // One frame step of the markers' pulse and scroll; the scroll wraps at
    // one, a whole turn of the texture.
    void advanceMarkers();

    // Clears selected and the selection list of an object about to go.
    void forgetObject(const GameBase* object);
    bool isSelected(const GameBase* object) const;

protected:
    // The drag of the move mode, applied to homePosition (or to what a
    // level override moves instead).
    static Vector3 moveDelta(int kind, int dx, int dy);
};
