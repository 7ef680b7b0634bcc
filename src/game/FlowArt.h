#pragma once
// What the flow screens are drawn with, loaded at start-up: the splash,
// the fonts, the glow sprites and the runners behind the crawls.
#include <array>

#include "game/Runners.h"
#include "render/BitmapFont.h"
#include "render/Texture.h"

struct FlowArt {
    TextureHandle splashTexture, whiteBoxTexture, glowTexture;
    BitmapFont titleFont, textFont;
    std::array<Runner, kRunnerCount> runners;
};
