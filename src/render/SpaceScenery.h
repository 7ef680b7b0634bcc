#pragma once
// The backdrop of the space levels as OpenGL draws it: the sky cube of the
// current sky set, the sun's glow, its visibility and lens flare, and the
// sprites the scenery shares (haze, nebula puffs, dust, fireballs). One per level;
// made when the level is first drawn in a GL context.
#include <array>
#include <cstdint>

#include "math/Vector3.h"
#include "render/OcclusionQuery.h"
#include "render/SkyGeometry.h"
#include "render/Texture.h"

inline constexpr const char* kSunGlowTexture = "Textures/BigGlow3.bmp";
inline constexpr const char* kHaloTexture = "Textures/Halo3.bmp";
inline constexpr const char* kHardGlowTexture = "Textures/HardGlow2.bmp";
inline constexpr const char* kStreaksTexture = "Textures/Streaks4.bmp";
inline constexpr const char* kNebulaPuffTexture = "Textures/cloudWhite.png";
inline constexpr const char* kSpaceDustTexture = "Textures/spaceDust.png";
inline constexpr const char* kFireballTextures[2] = {"Textures/explosion2.png", "Textures/explosion3.png"};

class SpaceScenery {
public:
    SpaceScenery() = default;
    ~SpaceScenery();
    SpaceScenery(const SpaceScenery&) = delete;
    SpaceScenery& operator=(const SpaceScenery&) = delete;

    // Loads the sprites and sky set 0, compiles the sky list and primes the
    // two occlusion queries when the driver and settings allow them.
    void setUp();
    // Deletes every texture, list and query (the context must be current).
    void release();
    bool isSetUp() const { return setUp_; }

    // Replaces the sky faces by those of set 0..2 and recompiles the list;
    // false (nothing changed) for any other index.
    bool selectSkySet(int set);
    int skySet() const { return skySet_; }

    // The sky cube under the current modelview's rotation (translation
    // dropped), then the depth buffer cleared.
    void drawSky();
    // The sky list under the current modelview (the caller dropped the
    // translation already).
    void callSkyList() const;
    // The sun's three squares around sunPosition, additive and without
    // depth test, facing the camera of the current modelview.
    void drawSunGlow(const Vector3& sunPosition) const;

    // Whether the sun can be seen, under the camera rotation only (see
    // sunVisible). useSun false: always hidden.
    bool testSunVisibility(bool useSun, const Vector3& sunPosition, const Vector3& sunDirection);
    // The flare along the axis through the sun and the view, when the sun
    // passes the flare's own visibility test. Camera rotation only.
    void drawLensFlare(bool useSun, const Vector3& sunPosition, const Vector3& sunDirection);

    TextureHandle texture(int which) const;  // a SceneryTexture
    TextureHandle puffTexture() const { return puff_; }
    TextureHandle dustTexture() const { return dust_; }
    // The two pictures an exploding ship's fireball flickers between.
    TextureHandle fireball(int which) const { return fireballs_[which & 1]; }
    bool sunVisible = false;

private:
    // One frame late with queries; the depth under the projected sun
    // without. The flare and the level's test keep separate queries.
    bool visibilityTest(OcclusionQuery& query, const Vector3& sunPosition, const Vector3& sunDirection);
    void compileSkyList();

    bool setUp_ = false;
    int skySet_ = 0;
    std::array<TextureHandle, kSkyFaces> faces_{};
    TextureHandle glow_, halo_, hardGlow_, streaks_, puff_, dust_;
    std::array<TextureHandle, 2> fireballs_{};
    uint32_t skyList_ = 0;
    OcclusionQuery sunQuery_, flareQuery_;
};

// The current modelview with its translation dropped, loaded (push first).
void loadCameraRotation();
// Squares facing the camera: the rotation part of the current modelview,
// transposed, as a column-major matrix with position as translation.
void billboardMatrix(const Vector3& position, float out[16]);
// A textured square -h..h in the billboard's plane at position.
void drawFacingSquare(const Vector3& position, float halfSize);
