#pragma once
// The walking player's overlay: the prompts with their key pictures, a small
// cross-hair and the health and shield bars.
#include <cstdint>
#include <vector>

#include "interior/OnFootPrompts.h"

struct BitmapFont;

struct OnFootHud {
    int width = 0, height = 0;  // window pixels
    float fov = 45.0f;          // degrees, vertical: the cross-hair keeps its size in the view
    std::vector<OnFootPrompt> prompts;
    bool atTerminal = false;    // reading a panel: no cross-hair, no bars
    int health = 100, shield = 100;
    const BitmapFont* font = nullptr;
    uint32_t tabKeyTexture = 0, shiftKeyTexture = 0;
    uint32_t healthBarTexture = 0, shieldBarTexture = 0;
};

void drawOnFootHud(const OnFootHud& hud);
