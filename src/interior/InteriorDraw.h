#pragma once
// The interior as the play view shows it around the player: its lights, the
// visible platforms, the pick-ups and the glow sprites.
#include "math/Vector3.h"
#include "render/Texture.h"

class ShipInterior;

struct InteriorDrawState {
    TextureHandle glowTexture;  // the blooms' sprite
};

// GL lights 1..7 from the interior's lights; light 0 is left alone.
void applyInteriorLights(ShipInterior& interior, const Vector3& eye, const Vector3& viewDirection);
// Draws the play-view passes with the current camera.
void drawInteriorPlay(ShipInterior& interior, const InteriorDrawState& state, const Vector3& eye,
                      const Vector3& viewDirection);
// Loads what the drawing needs (GL context current), unless it is loaded.
void prepareInteriorDrawState(InteriorDrawState& state);
// Forgets the texture names of a context that is gone.
void releaseInteriorDrawState(InteriorDrawState& state);
