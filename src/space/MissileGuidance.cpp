// A missile's homing: lead the target, and give up once it is behind.
#include <algorithm>
#include <cmath>

#include "audio/SoundSystem.h"
#include "math/Random.h"
#include "space/Missile.h"
#include "space/ShipAi.h"
#include "space/Ship.h"
#include "space/SolarSystem.h"

namespace {

constexpr int kFirstMissVoice = 43;  // "Sounds/itmissed1.ogg" .. "Sounds/missilemiss2.ogg"
constexpr int kMissVoices = 4;
constexpr float kLeadFactor = 0.5f;
constexpr float kMaxLead = 30.0f;  // ticks

}  // namespace

void missileGuidance(Ship& m) {
    m.thrustForward();
    m.desiredDirection = m.forward;
    if (Ship* target = m.target) {
        Vector3 aim = target->position + target->rotatedCentre;
        const Vector3 to = aim - m.position;
        if (dot(to, m.forward) < 0.0f) {
            SolarSystem* level = m.level;
            if (level != nullptr && level->playerShip != nullptr && m.carrier == level->playerShip &&
                level->soundBank != nullptr)
                level->soundBank->playVoice(kFirstMissVoice + gameRandom() % kMissVoices);
            m.target = nullptr;  // flies straight on until the fuel runs out
        } else {
            // A launcher that cannot thrust gives a still missile: lead fully.
            const float speed = length(m.velocity + m.thrust);
            const float time = speed > 0.0f ? std::min(kMaxLead, length(to) / speed * kLeadFactor) : kMaxLead;
            if (!target->isTurret) aim += target->velocity * time;
            const Vector3 desired = aim - m.position;
            if (length(desired) > 0.0f) m.desiredDirection = normalised(desired);
            m.velocity = m.forward * length(m.velocity);
        }
    }
    steerTowards(m);  // a missile turns without the fighters' cap
}
