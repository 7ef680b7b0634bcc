// Geometric queries against a ship (coarse boxes, then the shield bubble or
// the hull triangles) and the bounce off whatever a moving ship runs into.
#include <algorithm>
#include <cmath>

#include "audio/SoundSystem.h"
#include "render/ObjModel.h"
#include "space/Ship.h"
#include "space/SolarSystem.h"

namespace {

// Inclusive on every face, so a point lying exactly on the box surface counts as inside.
bool inBox(const Vector3& p, const Vector3& low, const Vector3& high) {
    return low.x <= p.x && p.x <= high.x && low.y <= p.y && p.y <= high.y && low.z <= p.z && p.z <= high.z;
}

constexpr int kImpactSound = 11;  // "Sounds/metal_big_impact_10.ogg"

// Nearest crossing of the unit sphere by p + t d, t in 0..1.
bool unitSphereHit(const Vector3& p, const Vector3& d, Vector3& normal) {
    const float a = dot(d, d), b = 2.0f * dot(p, d), c = dot(p, p) - 1.0f;
    // A zero displacement, such as the one hitPoint leaves, never crosses the sphere.
    if (a <= 0.0f) return false;
    const float disc = b * b - 4.0f * a * c;
    if (disc < 0.0f) return false;
    const float root = std::sqrt(disc);
    // The smaller root is tried first, so the entry is found before the exit. From a start inside
    // the sphere (c < 0) the first root is negative, and the exit point is returned.
    for (float t : {(-b - root) / (2.0f * a), (-b + root) / (2.0f * a)})
        if (t >= 0.0f && t <= 1.0f) {
            normal = normalised(p + d * t);
            return true;
        }
    return false;
}

}  // namespace

// The coarse stage tests only the segment's end point, in model space, against the boxes. The
// query and the four flags are kept for the preciseHit that follows, so they are reset here on
// every call.
bool Ship::hitSegment(const Ship* attacker, const Vector3& start, const Vector3& displacement) {
    shieldBoxHit = hullBoxHit = shieldPreciseHit = hullPreciseHit = false;
    queryStart = worldToModel(start - position);
    queryDisplacement = worldToModel(displacement);
    const Vector3 end = queryStart + queryDisplacement;
    // Without an attacker, a shielded ship is hit only when the end lies in the shield box. A
    // shielded non-station then counts as hit without any hull test.
    if (attacker == nullptr) {
        if (shield > 0) {
            shieldBoxHit = inBox(end, shieldMin, shieldMax);
            if (!shieldBoxHit) return false;
            if (!isStation()) return true;
        }
        // Small models are hit through a box three times their size.
        const float grow = boundsMax.x > 20.0f ? 1.0f : 3.0f;
        hullBoxHit = inBox(end, boundsMin * grow, boundsMax * grow);
    } else if (shield <= 0 || attacker->allegiance == allegiance || (shieldBoxHit = inBox(end, shieldMin, shieldMax))) {
        hullBoxHit = inBox(end, boundsMin, boundsMax);
    }
    return shieldBoxHit || hullBoxHit;
}

// The flags are not touched here, so preciseHit works from whatever flags the last hitSegment
// left.
bool Ship::hitPoint(const Vector3& p) {
    queryStart = worldToModel(p - position);
    queryDisplacement.zero();
    return shield <= 0 ? inBox(queryStart, boundsMin, boundsMax) : inBox(queryStart, shieldMin, shieldMax);
}

// Works from the query and flags stored by hitSegment or hitPoint. A dying ship is never hit
// precisely.
bool Ship::preciseHit() {
    if (deathTimer > 0) return false;
    if (shieldBoxHit) {
        // Undoes the shieldOffset and shieldScale set in init, turning the stretched bubble back
        // into the unit sphere.
        const Vector3 p = queryStart - shieldOffset;
        const Vector3 inv{1.0f / shieldScale.x, 1.0f / shieldScale.y, 1.0f / shieldScale.z};
        const Vector3 unitStart{p.x * inv.x, p.y * inv.y, p.z * inv.z};
        const Vector3 unitMove{queryDisplacement.x * inv.x, queryDisplacement.y * inv.y, queryDisplacement.z * inv.z};
        Vector3 n;
        if (shieldModel != nullptr) {
            shieldPreciseHit = shieldModel->nearestHit(unitStart, unitMove);
            n = shieldModel->hitNormal;
        } else {
            shieldPreciseHit = unitSphereHit(unitStart, unitMove, n);
        }
        // A normal of the stretched sphere: scale by the inverse stretch.
        if (shieldPreciseHit) {
            shieldNormal = normalised(Vector3{n.x * inv.x, n.y * inv.y, n.z * inv.z});
            shieldHitPoint = normalised(n);  // on a unit sphere the normal is the point
        }
    }
    // A loaded segment grid narrows the triangle search; otherwise the model searches all of its
    // faces.
    if (hullBoxHit && model != nullptr) {
        hullPreciseHit = segmentGrid ? segmentGrid->firstHit(*model, queryStart, queryDisplacement)
                                     : model->firstHit(queryStart, queryDisplacement);
        if (hullPreciseHit) hullNormal = model->hitNormal;
    }
    return shieldPreciseHit || hullPreciseHit;
}

// When the shield and the hull both hit, the shield's normal is returned.
Vector3 Ship::hitNormal() const { return modelToWorld(shieldPreciseHit ? shieldNormal : hullNormal); }

// Looks ahead along velocity plus thrust. On contact, it undoes this step's motion and pushes the
// velocity out along the contact normal.
void Ship::collisionBounce() {
    if (length(velocity) < 0.01f || level == nullptr) return;
    Vector3 look = velocity + thrust;
    Vector3 start = position;
    if (isStation()) {
        look += forward * boundsMax.z;
        if (length(look) < 1.0f) normalise(look);
        // The box centre in the world, so a turned station looks ahead
        // from its real middle.
        start = position + rotatedCentre;
        look -= rotatedCentre;
    } else {
        // Each axis is extended by the box face on the side it moves toward. For example, bounds
        // (-3,-1,-4)..(3,1,4) and look (0.5,0,-0.2) give (3.5,1,-4.2).
        for (int i = 0; i < 3; ++i) look[i] += look[i] >= 0.0f ? boundsMax[i] : boundsMin[i];
        if (length(look) < 1.0f) normalise(look);
    }
    Vector3 n;
    if (!level->collide(*this, start, look, n)) return;
    Vector3 d = velocity + thrust;
    if (level->soundBank != nullptr) level->soundBank->playEffect(kImpactSound, std::max(0.3f, length(d)));
    // Steps back by the motion that led into the contact.
    position -= d;
    if (isRemote) remotePosition -= d;
    float factor;
    if (isStation()) {
        if (length(d) < 1.0f) normalise(d);
        factor = 1.4f;
    } else {
        // A normal longer than one raises a slow motion to speed 4. Otherwise the normal is
        // flipped whenever it points along the motion.
        if (length(n) > 1.0f && length(d) < 4.0f) d = normalised(d) * 4.0f;
        else if (length(n) <= 1.0f && dot(n, d) > 0.0f) n = -n;
        factor = 1.2f;
    }
    // For example, n = (0,0,1) and d = (0,0,-2) give a push of (0,0,2.8). The velocity is then
    // divided by 1.2 for a ship or 1.4 for a station, while the remote velocity always uses 1.2.
    const Vector3 push = n * std::fabs(dot(n, d) * 1.4f);
    velocity += push;
    velocity /= factor;
    if (isRemote) {
        remoteVelocity += push;
        remoteVelocity /= 1.2f;
    }
}
