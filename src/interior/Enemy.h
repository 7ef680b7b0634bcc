#pragma once
// A hostile actor inside an interior: a soldier that walks, a drone that
// floats, or a turret fixed to a floor, wall or ceiling. It waits until it
// sees the player or is hit, then turns on the player and fires its guns,
// walks about and heads home by turns. Set-up is in EnemySetUp.h, the file
// in EnemyFile.h, behaviour in EnemyTick.h.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "interior/HandWeapon.h"
#include "render/OcclusionQuery.h"
#include "world/LevelObjects.h"
#include "world/PlayerBase.h"

class ObjModel;

class Enemy : public playerBase {
public:
    enum State : int { Attacking = 0, Walking = 3, HeadingHome = 4, Idle = 7 };
    static constexpr int kChunks = 8;

    Enemy();
    ~Enemy() override;
    Enemy(const Enemy&) = delete;
    Enemy& operator=(const Enemy&) = delete;

    int state = Idle;
    int stateTimer = 0;  // ticks left in the current state
    Vector3 aim{0.0f, 0.0f, 1.0f};  // where the enemy wants to face
    // The model-to-world turn R has the columns (-side, up, forward).
    Vector3 forward{0.0f, 0.0f, 1.0f}, up{0.0f, 1.0f, 0.0f}, side{-1.0f, 0.0f, 0.0f};
    Vector3 angularThrust;    // x pitch, y yaw, z roll; this tick only
    Vector3 angularVelocity;  // radians per tick
    float turnRate = 0.01f;
    int floater = 0;     // no gravity, and pitches towards its aim
    int isTurret = 0;    // turns on its mount but never moves
    int turretSide = 0;  // mount 0..5 (floor, ceiling, walls), from the interior file
    // A turret keeps its pitch in rotation.x and its yaw in rotation.y, in radians.
    uint8_t onGround = 0;
    int maxHull = 100, hull = 100;
    int maxShield = 0, shield = 0;  // the shield may be driven below 0 by one hit
    int ticksSinceHit = 40;
    int bubbleTicks = 0;  // scrolls the bubble's texture

    // Mounts in the enemy's frame: a gun's scale is the streak size of its
    // shots; its texturePath is kept for the file only.
    std::vector<std::unique_ptr<LevelMarker>> guns;
    std::vector<std::unique_ptr<LevelMarker>> exhausts;  // flames; rotation in degrees
    std::vector<HandWeapon> weapons;                     // one per gun, in gun order

    ObjModel* model = nullptr;         // owned by the interior's model cache
    ObjModel* exhaustModel = nullptr;  // likewise
    std::unique_ptr<ObjModel> shieldBubble;  // a sphere fitted around the enemy; only with a shield
    std::string bubbleTexture = "Textures/ether.bmp";
    std::string modelPath;   // as the enemy file names it
    std::string sourcePath;  // "Enemies/<name>" or a bare model path; the interior file stores it
    const playerBase* target = nullptr;  // the player's body

    // Dying: deathTicks counts up from 1; the chunks and the flash are
    // advanced once per frame by advanceEnemyEffects, the drawing only reads them.
    int deathTicks = 0;
    std::array<Vector3, kChunks> chunkOffsets{};
    std::array<Vector3, kChunks> chunkAngles{};  // degrees
    float deathFlashSize = 0.0f;
    float deathFlashTarget = 0.0f;
    int exhaustTicks = 0;  // one per frame: the flames spin and pulse

    // The drawing creates the query; until then the enemy counts as seen.
    OcclusionQuery query;
    int visibleSamples = 1;

    bool alive() const { return deathTicks == 0; }
    // Model to world: -side * p.x + up * p.y + forward * p.z.
    Vector3 toWorld(const Vector3& p) const;
    // World to model, the inverse turn: (-side . p, up . p, forward . p).
    Vector3 toModel(const Vector3& p) const;

    // The target and every gun's viewer.
    void setTarget(const playerBase* body);
    // Appends a mount whose offset, position and home are all `offset`.
    LevelMarker& addGun(const Vector3& offset, const Vector3& scale, const std::string& texture);
    LevelMarker& addExhaust(const Vector3& offset, const Vector3& scale, const Vector3& rotation);

    // The box test in the enemy's own axes, the box around where it stands.
    float segmentHit(const Vector3& start, const Vector3& end) override;
};
