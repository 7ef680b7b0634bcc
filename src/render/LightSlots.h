#pragma once
// Which level light goes on which of the eight OpenGL lights. Light 0 is the
// player's spotlight and is never touched here; light 1 is the sun when a
// space level uses one. Pure: the drawing side applies the result.
#include <array>
#include <span>

#include "math/Vector3.h"

// What a level light contributes: its place, colour and attenuation. A
// level builds these from its light objects each frame.
struct LightSource {
    Vector3 position;
    Vector3 colour;
    float radius = 0.0f;      // quadratic attenuation while the level has at most 7 lights
    float baseRadius = 1.0f;  // eased attenuation used when it has more
};

inline constexpr int kGlLights = 8;
inline constexpr int kLevelLightSlots = 7;  // OpenGL lights 1..7

struct GlLightSetting {
    bool managed = false;  // false: leave this OpenGL light as it is
    bool enabled = false;
    Vector3 position;      // world position (w = 1), already made relative
    Vector3 diffuse;
    Vector3 ambient;
    float quadraticAttenuation = 0.0f;
};

using GlLightSettings = std::array<GlLightSetting, kGlLights>;

inline constexpr float kLevelLightAmbientShare = 0.2f;  // ambient = 0.2 x colour

// lights: the level's lights in list order. nearest: the seven chosen slots
// (null for an empty one), used only when there are more than 7 lights.
// Every position is given minus relativeTo.
GlLightSettings assignLevelLights(std::span<const LightSource> lights, std::span<const LightSource* const> nearest,
                                  bool sunInUse, const Vector3& relativeTo = {});
