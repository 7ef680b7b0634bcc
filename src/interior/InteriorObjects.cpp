/*
 * Fits the boxes of the interior's pieces: a platform to its turned and scaled collision
 * triangles, and a pick-up to its model's mesh bounds times its scale, with a box of 10 when it
 * has no model.
 */
#include "interior/InteriorObjects.h"

#include "render/ObjModel.h"

void Platform::rebuildCollision() {
    if (model == nullptr) return;
    collisionMesh = buildCollisionMesh(*model, scale, rotation);
    if (collisionMesh.positions.empty()) return;
    // Seeded from the first point; with no model or an empty mesh, the old box stays.
    boundsMin = boundsMax = collisionMesh.positions.front();
    for (const Vector3& p : collisionMesh.positions)
        for (int i = 0; i < 3; ++i) {
            boundsMin[i] = minFloat(boundsMin[i], p[i]);
            boundsMax[i] = maxFloat(boundsMax[i], p[i]);
        }
}

void pickUp::fitToModel() {
    setBox(10.0f);
    if (model == nullptr) return;
    fitBoundsToMesh(*model, boundsMin, boundsMax);
    for (int i = 0; i < 3; ++i) {
        boundsMin[i] *= scale[i];
        boundsMax[i] *= scale[i];
    }
}
