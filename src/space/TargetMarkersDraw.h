#pragma once
// The squares, distances and names over the ships the player can target,
// drawn in window pixels after the rest of the view.
struct BitmapFont;
class SolarSystem;

void drawTargetMarkers(const SolarSystem& level, const BitmapFont& font, int width, int height);
