/*
 * Gives level objects their placement and box tests. setPosition keeps position and homePosition
 * equal. boxContainsPoint tests against the box around position, while segmentHitsBox uses the box
 * around homePosition. GameModel::setModel fits the box to the model's vertices through
 * fitBoundsToMesh.
 */
#include "world/GameBase.h"

#include "render/ObjModel.h"

void GameBase::setPosition(float x, float y, float z) {
    position = {x, y, z};
    homePosition = position;
}

bool GameBase::boxContainsPoint(const Vector3& a, const Vector3& b) const {
    const Vector3 p = a + b;
    return position.y + boundsMin.y <= p.y && p.y <= position.y + boundsMax.y &&
           position.x + boundsMin.x <= p.x && p.x <= position.x + boundsMax.x &&
           position.z + boundsMin.z <= p.z && p.z <= position.z + boundsMax.z;
}

namespace {

struct Face {
    int axis;   // 0 x, 1 y, 2 z
    bool max;   // the face at the upper corner
};
// The order faces are tried in; the first crossing found is the answer.
constexpr Face kFaceOrder[6] = {{0, false}, {0, true}, {2, false}, {2, true}, {1, true}, {1, false}};

}  // namespace

float GameBase::segmentHitsBox(const Vector3& start, const Vector3& end) const {
    Vector3 dir = end - start;
    const float segmentLength = length(dir);
    // A zero-length segment returns 0, the same as a miss.
    if (segmentLength <= 0.0f) return 0.0f;
    dir /= segmentLength;
    const Vector3 low = homePosition + boundsMin;
    const Vector3 high = homePosition + boundsMax;
    for (const Face& face : kFaceOrder) {
        const float d = dir[face.axis];
        if (d == 0.0f) continue;  // parallel to this face
        const float plane = face.max ? high[face.axis] : low[face.axis];
        const float t = (plane - start[face.axis]) / d;
        // A crossing at or beyond the end is skipped. A face behind the start gives a negative t,
        // which still passes.
        if (!(segmentLength > t)) continue;
        const Vector3 p = start + dir * t;
        const int a = (face.axis + 1) % 3, b = (face.axis + 2) % 3;
        // Strict bounds on the two other axes (y and z for an x face) mean a crossing exactly on a
        // face's edge does not count.
        if (p[a] > low[a] && p[a] < high[a] && p[b] > low[b] && p[b] < high[b]) return t;
    }
    return 0.0f;
}

void fitBoundsToMesh(const ObjMesh& mesh, Vector3& boundsMin, Vector3& boundsMax) {
    if (mesh.positions.empty()) return;
    // Seeding from the first vertex makes the box that of the mesh alone; the old corners, such as
    // the default ±1, take no part.
    boundsMin = boundsMax = mesh.positions.front();
    for (const Vector3& p : mesh.positions)
        for (int i = 0; i < 3; ++i) {
            boundsMin[i] = minFloat(boundsMin[i], p[i]);
            boundsMax[i] = maxFloat(boundsMax[i], p[i]);
        }
}

void GameModel::setModel(const std::string& path, ObjModel* m) {
    model = m;
    if (m != nullptr) fitBoundsToMesh(*m, boundsMin, boundsMax);
    // Home is taken from the current position, so segmentHitsBox tests the fitted box where the
    // object now stands.
    homePosition = position;
    modelPath = path;
}
