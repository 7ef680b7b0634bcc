#pragma once
// A planet's pictures, loaded with the level's graphics, and the display
// lists its meshes are compiled into on the first draw; both are deleted
// with the last planet that shares them.
#include <cstdint>

#include "render/Texture.h"

class Planet;

struct PlanetTextures {
    PlanetTextures() = default;
    ~PlanetTextures();
    PlanetTextures(const PlanetTextures&) = delete;
    PlanetTextures& operator=(const PlanetTextures&) = delete;

    TextureHandle planet, cloudLayer, cloudMask, ring;
    // Each mesh with its picture bound; 0 until compiled.
    uint32_t bodyList = 0, cloudLayerList = 0, cloudMaskList = 0, ringList = 0;
};

// Loads the pictures named by the planet's paths (mipmapped); a missing
// file leaves its handle null.
void loadPlanetTextures(Planet& planet);
