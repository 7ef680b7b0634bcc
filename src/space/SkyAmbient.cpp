#include "space/SkyAmbient.h"

#include <algorithm>

namespace {

// The overall tint of each sky set's pictures.
constexpr Vector3 kSkySetTint[] = {{1.0f, 0.55f, 0.5f}, {0.75f, 0.55f, 1.0f}, {0.5f, 1.0f, 0.6f}};
constexpr Vector3 kNeutral{1.0f, 1.0f, 1.0f};

}  // namespace

Vector3 skyAmbient(int skySet, std::span<const Vector3> nebulaColours) {
    Vector3 hue = skySet >= 0 && skySet < 3 ? kSkySetTint[skySet] : kNeutral;
    if (!nebulaColours.empty()) {
        hue = {};
        for (const Vector3& c : nebulaColours) hue = hue + Vector3{std::max(c.x, 0.0f), std::max(c.y, 0.0f),
                                                                    std::max(c.z, 0.0f)};
    }
    const float brightest = std::max({hue.x, hue.y, hue.z});
    // Black nebulae still leave the sky a grey to see shapes by.
    if (brightest <= 1e-4f) hue = kNeutral;
    const float scale = kSkyAmbientStrength / std::max({hue.x, hue.y, hue.z});
    return hue * scale;
}
