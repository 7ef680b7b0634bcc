/*
 * Keeps the editor's shared state in step with the light list and the selection. Lights are owned
 * by the lights vector. nearestLights, selected, pickResult, previousSelected and selection only
 * point into the level, so removeLight and clearLevel null those references before the objects go.
 * dragSelected turns mouse deltas into a change of the selected object according to transformMode.
 * chooseNearestLights ranks the relevant lights by eye distance, afresh on each call.
 */
#include "world/EditorLevel.h"

#include <algorithm>

Light* EditorLevel::addLight(float x, float y, float z) {
    lights.push_back(std::make_unique<Light>());
    Light* light = lights.back().get();
    light->setPosition(x, y, z);
    ++lightCount;
    return light;
}

void EditorLevel::removeLight(Light* light) {
    // The nearest-lights slots are cleared before the erase, since they would dangle afterwards.
    for (Light*& slot : nearestLights)
        if (slot == light) slot = nullptr;
    forgetObject(light);
    const auto it = std::find_if(lights.begin(), lights.end(), [&](const auto& l) { return l.get() == light; });
    // A light not owned here still loses its references, but lightCount stays as it was.
    if (it == lights.end()) return;
    lights.erase(it);
    --lightCount;
}

void EditorLevel::clearLevel() {
    selected = nullptr;
    selection.clear();
    pickResult = nullptr;
    previousSelected = nullptr;
    nearestLights.fill(nullptr);
    lights.clear();
    lightCount = 0;
    modelCache.clear();
}

Vector3 EditorLevel::moveDelta(int kind, int dx, int dy) {
    constexpr float kMove = 0.02f;  // world units per pixel
    switch (kind) {
        // Kind 4 moves in the ground plane, dx along x and dy along z; dx = 10 and dy = -5 give
        // (0.2, 0, -0.1).
        case 1: return {kMove * dx, 0.0f, 0.0f};
        case 2: return {0.0f, kMove * dy, 0.0f};
        case 3: return {0.0f, 0.0f, kMove * dx};
        case 4: return {kMove * dx, 0.0f, kMove * dy};
        default: return {};
    }
}

void EditorLevel::dragSelected(int kind, int dx, int dy, bool spaceHeld) {
    if (spaceHeld) {
        dx /= 2;  // integer halves, truncated toward zero
        dy /= 2;
    }
    GameBase* object = selected;
    if (object == nullptr) return;
    constexpr float kScale = 0.01f, kTurn = 0.1f;
    switch (transformMode) {
        case 1: {
            // The delta is added to homePosition, and GameBase's setPosition then writes the
            // result back as home, so deltas accumulate from call to call. dragOrigin keeps the
            // gizmo on the object.
            const Vector3 moved = object->homePosition + moveDelta(kind, dx, dy);
            object->setPosition(moved);
            dragOrigin = moved;
            break;
        }
        case 2:
            // Kinds 1 to 3 scale one axis. A free drag subtracts 0.01*dx from all three, so dx =
            // 10 shrinks each by 0.1.
            if (kind == 1) object->scale.x += kScale * dx;
            else if (kind == 2) object->scale.y += kScale * dy;
            else if (kind == 3) object->scale.z += kScale * dx;
            else if (kind == 4) object->scale -= Vector3{1.0f, 1.0f, 1.0f} * (kScale * dx);
            break;
        case 3:
            // Only the x and y drags change the texture scale; kinds 3 and 4 leave it alone.
            if (kind == 1) object->texScaleU += kScale * dx;
            else if (kind == 2) object->texScaleV += kScale * dy;
            break;
        case 4:
            // Degrees at 0.1 per pixel. A free drag turns nothing.
            if (kind == 1) object->rotation.z += kTurn * dy;
            else if (kind == 2) object->rotation.y += kTurn * dx;
            else if (kind == 3) object->rotation.x -= kTurn * dy;
            break;
        default:
            break;
    }
}

void EditorLevel::animateLights() {
    levelClock += kClockStep;
    for (auto& light : lights) light->animate();
}

void EditorLevel::chooseNearestLights(const Vector3& eye, const Vector3& viewDirection) {
    nearestLights.fill(nullptr);
    // Every light first targets radius 1; only the lights chosen below get their own radius back,
    // so a light that drops out of the set targets 1.
    for (auto& light : lights) light->targetRadius = 1.0f;
    for (auto& owned : lights) {
        Light* light = owned.get();
        const Vector3 toLight = light->position - eye;
        light->eyeDistance = length(toLight);
        const float d2 = light->eyeDistance * light->eyeDistance;
        // A light counts when its radius is not positive, or when d² is under 0.975 / (0.025 *
        // radius), or when the unnormalised offset's dot with viewDirection exceeds 0.6. For
        // radius 2 the bound is 19.5, about 4.4 units away.
        const bool relevant = (light->radius <= 0.0f || 0.975f / (light->radius * 0.025f) > d2) ||
                              dot(toLight, viewDirection) > 0.6f;
        if (!relevant) continue;
        // This is insertion into a list kept sorted by eye distance. The first slot that is empty
        // or holds a farther light takes this one, and the rest shift down, dropping the last. A
        // light at equal distance goes after the earlier one.
        for (int slot = 0; slot < kNearestLights; ++slot) {
            if (nearestLights[slot] != nullptr && nearestLights[slot]->eyeDistance <= light->eyeDistance) continue;
            for (int k = kNearestLights - 1; k > slot; --k) nearestLights[k] = nearestLights[k - 1];
            nearestLights[slot] = light;
            break;
        }
    }
    for (Light* light : nearestLights)
        if (light != nullptr) light->targetRadius = light->radius;
}

void EditorLevel::advanceMarkers() {
    markerPulse += 0.1f;
    if (markerPulse > 3.0f) markerPulse = 0.5f;
    markerScroll += 0.01f;
    if (markerScroll >= 1.0f) markerScroll -= 1.0f;
}

void EditorLevel::forgetObject(const GameBase* object) {
    if (selected == object) selected = nullptr;
    if (pickResult == object) pickResult = nullptr;
    if (previousSelected == object) previousSelected = nullptr;
    // std::erase removes every copy of the pointer, not just the first.
    std::erase(selection, object);
}

bool EditorLevel::isSelected(const GameBase* object) const {
    return std::find(selection.begin(), selection.end(), object) != selection.end();
}
