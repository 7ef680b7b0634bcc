/*
 * Advances a dying ship's explosion by one drawn frame. Ships and turrets drift their chunks and
 * grow the fireball every frame. A station holds its chunks swelling in place until
 * kStationSecondPhase, then drifts them and grows its fireball counted from that tick.
 */
#include "space/Explosion.h"

#include <algorithm>

#include "render/ObjModel.h"
#include "space/Ship.h"

using namespace explosion;

namespace {

void fireballStep(Ship& ship, float t) {
    // The target grows linearly with age from the model's reach; at t = 100 it is 2.5 times
    // length(boundsMax). The size is moved towards it through approach.
    ship.fireballTarget = (1.0f + kFireballGrowth * t) * length(ship.boundsMax);
    ship.fireballSize = approach(ship.fireballSize, ship.fireballTarget, kFireballEase);
}

void chunksDrift(Ship& ship) {
    const ObjModel& model = *ship.model;
    const float reach = length(ship.boundsMax);
    for (int i = 0; i < kDebrisChunks; ++i) {
        ship.chunkOffsets[static_cast<size_t>(i)] += model.chunkDirections[i] * (reach * kChunkDrift);
        ship.chunkAngles[static_cast<size_t>(i)] += model.chunkSpins[i];
    }
}

}  // namespace

int explosionEnd(const Ship& ship) {
    return ship.isStation() ? kStationEnd : (ship.isTurret ? kTurretEnd : kShipEnd);
}

void explosionFrameStep(Ship& ship) {
    if (ship.deathTimer <= 0 || ship.model == nullptr || ship.deathTimer >= explosionEnd(ship)) return;
    const int t = ship.deathTimer;
    if (!ship.isStation()) {
        chunksDrift(ship);
        fireballStep(ship, static_cast<float>(t));
        return;
    }
    // A station first glows whole, its chunks held in place as they swell;
    // then it bursts like a ship.
    if (t < kStationSecondPhase) {
        for (int i = 0; i < kDebrisChunks; ++i)
            ship.chunkOffsets[static_cast<size_t>(i)] = ship.model->chunkDirections[i] * (0.05f * static_cast<float>(t + 10));
        return;
    }
    chunksDrift(ship);
    // At exactly tick 250 the chunks drift but the fireball is left alone; its time then starts
    // from 1.
    if (t > kStationSecondPhase) fireballStep(ship, static_cast<float>(t - kStationSecondPhase));
}
