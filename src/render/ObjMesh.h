#pragma once
// The data half of an OBJ/MTL model: positions, faces, planes, bounds,
// materials, debris cells and texture animation state. Nothing here touches
// OpenGL, so readers, writers and collision queries run without a context;
// ObjModel (ObjModel.h) adds the display lists and textures.
#include <array>
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "math/Vector3.h"
#include "render/Texture.h"

// One triangle. Indices are 1-based, as in the file, and always valid for
// the model's arrays once a load has finished.
struct ObjFace {
    int positionIndex[3] = {1, 1, 1};
    int textureIndex[3] = {1, 1, 1};
    int normalIndex[3] = {1, 1, 1};
    Vector3 planeNormal;                // unit; zero until the planes are computed
    Vector3 tangent1{1.0f, 0.0f, 0.0f};  // along increasing s
    Vector3 tangent2{0.0f, 1.0f, 0.0f};
    float planeOffset = 0.0f;  // -dot(planeNormal, first corner)
};

// Faces start..end-1 are drawn with the material that owns the range.
struct FaceRange {
    int start = 0;
    int end = 0;
};

struct ObjMaterial {
    float ambient[4] = {0, 0, 0, 1};
    float diffuse[4] = {0, 0, 0, 1};
    float specular[4] = {0, 0, 0, 1};
    float shininess = 0.0f;
    std::string diffuseTexturePath;  // OBJ folder + file name from "map_Kd"
    std::string name;                // from "newmtl"
    bool hasDiffuseTexture = false;
    bool hasNormalMap = false;
    bool sphereMapped = false;
    bool animated = false;
    bool screen = false;  // the diffuse texture is one of the four screen textures
    int blendMode = 0;
    float blendAlpha = 1.0f;
    TextureHandle diffuseTexture;
    TextureHandle normalMap;
    std::vector<FaceRange> faceRanges;
    float textureScale[2] = {1.0f, 1.0f};
    float translateSpeed[2] = {0.0f, 0.0f};   // texture units per animation step
    float translateOffset[2] = {0.0f, 0.0f};  // accumulated by the animation
    float rotationAngle = 0.0f;               // degrees, accumulated
    float rotationSpeed = 0.0f;               // degrees per animation step

    // How the textures are to be fetched, decided while reading the MTL.
    TextureMode diffuseTextureMode = TextureMode::mipmapped;
    int screenNumber = 0;       // 1..4 for a screen material
    std::string normalMapPath;  // OBJ folder + file name from "map_Kn"
};

// Result of a segment query.
struct SegmentHit {
    Vector3 normal;    // plane normal of the face hit
    Vector3 position;  // where the segment crosses it
    int face = -1;
};

// Opens the material library named in an OBJ file; null when it cannot.
using MtlOpener = std::function<std::unique_ptr<std::istream>(const std::string& path)>;

inline constexpr int kDebrisChunks = 8;

class ObjMesh {
public:
    // Flags and animation state set by the MTL keys.
    bool alphaTested = false;
    bool hasSpecialMaterials = false;
    bool hasAnimatedTextures = false;
    int animationDelay = 0;      // frames between animation steps ("textureTranslateDelay:")
    int animationCountdown = 0;  // frames left before the next step

    std::vector<Vector3> positions;
    std::vector<Vector3> textureCoords;  // s, t, 0
    std::vector<Vector3> normals;
    std::vector<ObjFace> faces;
    std::vector<ObjMaterial> materials;
    std::vector<std::string> materialLibraries;  // the names after "mtllib", in file order

    // Box around all positions, from prepareCollision / computePlanes.
    Vector3 boundsMin;
    Vector3 boundsMax;
    bool planesReady = false;
    // The face planes packed for the segment queries: every face's normal x,
    // then every y, z and offset; filled together with the faces' own fields.
    std::vector<float> planeCache;

    // Last result of firstHit / nearestHit / firstHitInFaces.
    Vector3 hitNormal;
    Vector3 hitPosition;

    // Debris: the cell of each face (-1 when no material draws it) and, per
    // cell, its centre, the unit direction of the centre and a spin rate.
    std::vector<int8_t> faceChunk;
    std::array<Vector3, kDebrisChunks> chunkCentres{};
    std::array<Vector3, kDebrisChunks> chunkDirections{};
    std::array<Vector3, kDebrisChunks> chunkSpins{};
    bool debrisAssigned = false;

    int positionCount() const { return static_cast<int>(positions.size()); }
    int faceCount() const { return static_cast<int>(faces.size()); }
    int materialCount() const { return static_cast<int>(materials.size()); }

    // Empties every array and resets flags, animation and results; texture
    // handles are dropped without being released (ObjModel releases them).
    void clearData();

    // Reads an OBJ and its material library (opened through openMtl with the
    // OBJ's folder prefixed). folder ends with a separator or is empty.
    // Tangents are not computed: they depend on which normal maps load.
    // Damaged lines are skipped or read as far as they parse; never throws.
    void readObj(std::istream& obj, const std::string& folder, const MtlOpener& openMtl);
    // Reads path and the MTL beside it. False when the OBJ cannot be opened.
    // A model with no usable triangle is reported on standard error.
    bool readObjFile(const std::string& path);

    // Face tangents, when at least one material has a normal map.
    void computeTangents();
    // planeNormal and planeOffset of every face, and the bounds.
    void computePlanes();
    // Splits the faces into eight debris cells (draws 42 random numbers).
    void assignDebris();
    // p -> p * scale + offset, component-wise; planes and bounds follow
    // when they were computed before.
    void transformVertices(const Vector3& offset, const Vector3& scale);

    // One animation step check for an animated material: steps it when the
    // model's countdown has run out, then counts down once.
    void stepAnimation(ObjMaterial& material);
    // One frame of texture animation: each animated material in turn takes
    // its step of the shared countdown, as one drawing of the model did.
    void stepAnimations();

    // Segment queries from start to start + displacement; the planes must be
    // computed. The const forms leave hitNormal/hitPosition alone.
    std::optional<SegmentHit> findFirstHit(const Vector3& start, const Vector3& displacement) const;
    std::optional<SegmentHit> findNearestHit(const Vector3& start, const Vector3& displacement) const;
    // Over the listed faces in list order; numbers outside the model are skipped.
    std::optional<SegmentHit> findFirstHitInFaces(const Vector3& start, const Vector3& displacement,
                                                  const int* faceNumbers, int count) const;
    bool firstHit(const Vector3& start, const Vector3& displacement);
    bool nearestHit(const Vector3& start, const Vector3& displacement);
    bool firstHitInFaces(const Vector3& start, const Vector3& displacement, const int* faceNumbers, int count);

    // Corner k (0..2) of a face.
    const Vector3& corner(const ObjFace& face, int k) const { return positions[face.positionIndex[k] - 1]; }
};

// Packs the faces' planes as planeCache holds them.
void packPlanes(const std::vector<ObjFace>& faces, std::vector<float>& planes);

// True when at least one face has an area: a model without one shows
// nothing and is never hit.
bool hasUsableTriangle(const ObjMesh& mesh);

// The folder part of a path, up to and including its last '/' or '\\'.
std::string objFolder(const std::string& path);
