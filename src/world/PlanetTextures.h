#pragma once
// A planet's pictures, loaded on the planet's first draw and deleted with
// the last planet that shares them.
#include "render/Texture.h"

class Planet;

struct PlanetTextures {
    PlanetTextures() = default;
    ~PlanetTextures();
    PlanetTextures(const PlanetTextures&) = delete;
    PlanetTextures& operator=(const PlanetTextures&) = delete;

    TextureHandle planet, cloudLayer, cloudMask, ring;
};

// Loads the pictures named by the planet's paths (mipmapped); a missing
// file leaves its handle null.
void loadPlanetTextures(Planet& planet);
