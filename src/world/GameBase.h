#pragma once
// The root of every object a level can hold: a position, an orientation in
// degrees (turned about z, then y, then x), a scale and a box around the
// object. GameModel adds a shared model from the level's model cache.
#include <string>

#include "math/Vector3.h"

class ObjModel;
class ObjMesh;

class GameBase {
public:
    GameBase() = default;
    GameBase(const GameBase&) = default;
    GameBase& operator=(const GameBase&) = default;
    virtual ~GameBase() = default;

    Vector3 boundsMin{-1.0f, -1.0f, -1.0f};  // box corners relative to the object
    Vector3 boundsMax{1.0f, 1.0f, 1.0f};
    Vector3 position;
    Vector3 homePosition;  // last setPosition; moving objects keep it as home
    Vector3 rotation;      // degrees
    Vector3 scale{1.0f, 1.0f, 1.0f};
    float texScaleU = 1.0f;
    float texScaleV = 1.0f;

    virtual void setPosition(float x, float y, float z);
    void setPosition(const Vector3& p) { setPosition(p.x, p.y, p.z); }

    void setBox(float halfSize) {
        boundsMin = {-halfSize, -halfSize, -halfSize};
        boundsMax = {halfSize, halfSize, halfSize};
    }

    // Whether a + b lies in the box at position (edges included).
    bool boxContainsPoint(const Vector3& a, const Vector3& b) const;
    // Distance from start along the segment to the first face, in the fixed
    // order x-min, x-max, z-min, z-max, y-max, y-min, of the box centred on
    // homePosition that the segment crosses; 0 when it crosses none. The
    // first face that passes wins, even when a later one lies nearer, and a
    // face behind the start gives a negative distance.
    float segmentHitsBox(const Vector3& start, const Vector3& end) const;
};

class GameModel : public GameBase {
public:
    ObjModel* model = nullptr;  // owned by the level's model cache
    std::string modelPath;
    Vector3 velocity;
    Vector3 up;
    Vector3 side;

    // Stores the model, fits the box to its vertices and takes position as
    // home. A null model keeps the box.
    void setModel(const std::string& path, ObjModel* m);
};

// The box of a model's vertices: from the first vertex, widened by the rest.
// An empty mesh leaves both corners alone.
void fitBoundsToMesh(const ObjMesh& mesh, Vector3& boundsMin, Vector3& boundsMax);
