/*
 * Moves attached markers and owned lights, and steps a light's pulse each tick. When the object
 * rides on an owner, a new position shifts its stored offset by the change from homePosition and
 * sets position and homePosition, skipping the base class move.
 */
#include "world/LevelObjects.h"

#include <cmath>

#include "math/Random.h"

void LevelMarker::setPosition(float x, float y, float z) {
    if (attached) {
        offset += Vector3{x, y, z} - homePosition;
        position = homePosition = {x, y, z};
        return;
    }
    GameBase::setPosition(x, y, z);
}

void Light::setPosition(float x, float y, float z) {
    if (isOwned()) {
        attachOffset += Vector3{x, y, z} - homePosition;
        position = homePosition = {x, y, z};
        return;
    }
    GameBase::setPosition(x, y, z);
}

void Light::animate() {
    if (timer > 0.0f) {
        ++tickCount;
        if (period == 0.0f) period = timer;
        const float s = std::sin(static_cast<float>(tickCount) / period);
        if (lightType == 1 && s >= 0.95f) {
            // A timer below one tick has no whole part to draw a period from.
            const int whole = static_cast<int>(timer);
            // A type 1 light picks a new period below the whole timer at each peak; a zero draw
            // falls back to 1.
            period = whole > 0 ? static_cast<float>(gameRandom() % whole) : 0.0f;
            if (period <= 0.0f) period = 1.0f;
        }
        radius = (1.0f - s) * endRadius + s * startRadius;
    }
    // Each tick closes about 9% (1 - 1/1.1) of the gap to targetRadius: from 1 toward 2,
    // baseRadius is about 1.09 after one tick.
    if (targetRadius > -1.0f) baseRadius += (targetRadius - baseRadius) * (1.0f - 1.0f / 1.1f);
}
