/*
 * Maps a level's lights onto OpenGL lights 1..7. With at most seven lights they fill slots in list
 * order from 1, or from 2 when the sun holds 1, with radius as attenuation; with more, the seven
 * nearest entries fill slots 1..7 with baseRadius. Slots after the last used are marked managed
 * but off, while slot 0, and the sun's slot in the list-order path, stay unmanaged.
 */
#include "render/LightSlots.h"

namespace {

GlLightSetting lit(const LightSource& light, float attenuation, const Vector3& relativeTo) {
    GlLightSetting s;
    s.managed = true;
    s.enabled = true;
    s.position = light.position - relativeTo;
    s.diffuse = light.colour;
    s.ambient = light.colour * kLevelLightAmbientShare;
    s.quadraticAttenuation = attenuation;
    return s;
}

GlLightSetting off() {
    GlLightSetting s;
    s.managed = true;
    return s;
}

}  // namespace

GlLightSettings assignLevelLights(std::span<const LightSource> lights, std::span<const LightSource* const> nearest,
                                  bool sunInUse, const Vector3& relativeTo) {
    GlLightSettings settings{};
    if (lights.size() > static_cast<size_t>(kLevelLightSlots)) {
        // The nearest seven take lights 1..7, the sun's light included.
        for (int slot = 0; slot < kLevelLightSlots; ++slot) {
            const LightSource* light = static_cast<size_t>(slot) < nearest.size() ? nearest[static_cast<size_t>(slot)] : nullptr;
            settings[static_cast<size_t>(slot + 1)] = light ? lit(*light, light->baseRadius, relativeTo) : off();
        }
        return settings;
    }
    const int first = sunInUse ? 2 : 1;
    int number = first;
    int highest = first - 1;
    for (const LightSource& light : lights) {
        // Past light 7 each further light takes 7 again.
        const int target = number > kGlLights - 1 ? kGlLights - 1 : number;
        settings[static_cast<size_t>(target)] = lit(light, light.radius, relativeTo);
        highest = target;
        ++number;
    }
    for (int i = highest + 1; i < kGlLights; ++i) settings[static_cast<size_t>(i)] = off();
    return settings;
}
