#pragma once
// How an enemy turns and moves in one tick: the steering towards its aim,
// the turret's mount frame and pitch limit, and the walk with gravity and
// the body's wall collision.
#include "interior/BodyCollision.h"
#include "math/Vector3.h"

class Enemy;

inline constexpr float kTurretPitchLimit = 1.573f;  // radians off the mount plane

struct EnemyFrame {
    Vector3 up, forward, side;
};

// The frame of a turret mounted on side 0..5 before it turns; any other
// side is the floor mount.
EnemyFrame turretMountFrame(int turretSide);

// Sets angularThrust to turn forward towards aim (a unit vector); enemies
// that are not turrets also right themselves.
void steerEnemy(Enemy& enemy);

// A turret's turn on its mount, pitch held between 0 and the limit.
void turnTurret(Enemy& enemy);

// A walker's or floater's move: gravity unless it floats, the body's wall
// and floor collision, friction, then the turn by its angular velocity.
void moveEnemy(Enemy& enemy, const PlatformList& platforms);

// v turned by angle (radians, right-handed) about the unit axis.
Vector3 turnAbout(const Vector3& v, const Vector3& axis, float angle);
