#pragma once
// The picture of a key (Tab, Shift) drawn in the gap that a prompt's run of
// spaces leaves, as in "PRESS     TO DOCK SHIP".
#include <cstdint>

// promptX, promptY: the prompt's pen in window pixels (glyphs hang below
// it); textScale: the prompt's scale; textHeight: its line height in pixels.
void drawKeyPictureInPrompt(uint32_t texture, float promptX, float promptY, float textScale, float textHeight);
