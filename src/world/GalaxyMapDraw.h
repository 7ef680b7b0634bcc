#pragma once
// The galaxy map drawn over the play view: frame, links, systems and the
// player's ship between them. Reads the map only; changes GL state alone.
#include "math/Vector3.h"
#include "render/Texture.h"
#include "world/GalaxyMap.h"
#include "world/GalaxyMapView.h"

struct GalaxyMapArt {
    TextureHandle nodeGlow;  // the systems' soft glow
    TextureHandle shipGlow;  // the ship's harder glow
};

// Draws nothing while the player is in no system of the map. Leaves the
// viewport, the enables and the blend function as it found them.
void drawGalaxyMap(const GalaxyMap& map, const GalaxyMapView& view, const Vector3& shipPosition,
                   const GalaxyMapArt& art);
