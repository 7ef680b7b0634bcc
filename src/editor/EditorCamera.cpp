/*
 * Moves and aims the editor camera. Every function derives its directions from the camera's yaw,
 * pitch and position alone.
 */
#include "editor/EditorCamera.h"

#include <algorithm>
#include <cmath>

Vector3 editorLookDirection(const EditorCamera& camera) {
    const float c = std::cos(camera.pitch);
    // The vector has unit length: cos²pitch·(sin²yaw + cos²yaw) + sin²pitch = 1.
    return {std::sin(camera.yaw) * c, std::sin(camera.pitch), std::cos(camera.yaw) * c};
}

CameraView editorCameraView(const EditorCamera& camera) {
    return {camera.position, camera.position + editorLookDirection(camera), {0.0f, 1.0f, 0.0f}};
}

void orbitEditorCamera(EditorCamera& camera, float yaw, float pitch) {
    camera.yaw += yaw;
    // The yaw wraps once per call: yaw 6.0 turned by 0.5 becomes 6.5 - 6.28318 = 0.21682.
    if (camera.yaw > EditorCamera::kFullTurn) camera.yaw -= EditorCamera::kFullTurn;
    if (camera.yaw < 0.0f) camera.yaw += EditorCamera::kFullTurn;
    camera.pitch = std::clamp(camera.pitch + pitch, -EditorCamera::kPitchLimit, EditorCamera::kPitchLimit);
}

void zoomEditorCamera(EditorCamera& camera, float amount) {
    // The vector is not normalised, so at a pitch of 72 degrees one unit of amount moves the
    // camera about 1.38.
    camera.position += Vector3{std::sin(camera.yaw), std::sin(camera.pitch), std::cos(camera.yaw)} * amount;
}

void flyEditorCamera(EditorCamera& camera, const EditorFlyKeys& keys, bool piloting) {
    // Piloting with Shift and no Space gives 8 units a tick; on foot with both Space and Shift
    // gives 1.
    float k = piloting ? (keys.space ? 1.0f : 4.0f) : (keys.space ? 0.5f : 1.0f);
    if (keys.shift) k *= 2.0f;
    const Vector3 look = editorLookDirection(camera);
    const float c = std::cos(camera.yaw), s = std::sin(camera.yaw);
    if (keys.forward) camera.position += look * k;
    if (keys.back) camera.position -= look * k;
    // Sideways steps stay level and are perpendicular to the flat look (sin yaw, 0, cos yaw).
    if (keys.left) camera.position += Vector3{k * c, 0.0f, -k * s};
    if (keys.right) camera.position += Vector3{-k * c, 0.0f, k * s};
    if (keys.down) camera.position.y -= k;
    if (keys.up) camera.position.y += k;
}

Vector3 editorPlacementPoint(const EditorCamera& camera) {
    return camera.position + editorLookDirection(camera) * 50.0f;
}

void editorCameraToShip(EditorCamera& camera, const Vector3& shipPosition, float collisionRadius) {
    camera.position = shipPosition - editorLookDirection(camera) * (3.0f * collisionRadius);
}
