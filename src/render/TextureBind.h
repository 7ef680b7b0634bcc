#pragma once
// Binds the texture to the 2D target with texturing on, or, for a null
// handle, turns texturing off so the shape is drawn in its plain colour.
#include "render/Texture.h"

void bindTextureOrPlain(const TextureHandle& texture);
