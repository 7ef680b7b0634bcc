#pragma once
// Pieces of a walkable interior: static geometry and collectable items.
#include <cstdint>
#include <string>

#include "render/CollisionMesh.h"
#include "render/OcclusionQuery.h"
#include "world/GameBase.h"

class ObjModel;

// One piece of the interior's geometry, a model of the interior's table
// turned and scaled into place.
class Platform : public GameBase {
public:
    int special = 0;   // a ladder
    int visible = 1;   // 0: collision only, shown faintly in the editor
    ObjModel* model = nullptr;
    CollisionMesh collisionMesh;
    Vector3 scratchA, scratchB;  // used by the walking collision
    int modelIndex = 0;
    // Samples its last query counted: 0 skips the drawing until its box shows
    // again. 1 until a first answer, so a new level draws everything once.
    OcclusionQuery query;
    int visibleSamples = 1;
    // A door's ticks of sliding open (see InteriorDoors.h); 0 while shut.
    int doorTicks = 0;

    // Rebuilds the turned and scaled triangles and fits the box to them.
    void rebuildCollision();
};

// A collectable item.
class pickUp : public GameBase {
public:
    static constexpr size_t kNameLength = 102;

    ObjModel* model = nullptr;
    int itemType = 1;
    uint8_t collected = 0;
    std::string itemName;
    int rotating = 0;
    int keyItem = 0;
    std::string modelPath;
    OcclusionQuery query;  // as a platform's
    int visibleSamples = 1;

    // Box fitted to the model and multiplied by scale (a box of 10 without one).
    void fitToModel();
};
