#pragma once
// One string in one colour: the usual colour, begin, translate, scale,
// draw, end sequence around a bitmap font.
#include <string>

struct BitmapFont;

void drawLabel(const BitmapFont& font, const std::string& text, float x, float y, float z, float scale, float r, float g,
               float b, float a = 1.0f);
