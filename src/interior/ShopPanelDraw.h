#pragma once
// The shop's page of the terminal's screen: the ship shown, its turning
// wire model, its bars, the buy or sell and "Fly" entries and the sums.
#include "render/BitmapFont.h"

struct CharacterRoster;
class ShipInterior;

// The balance as the shop and the credit popup show it: the displayed
// balance rounded up, never below 0.
int shownBalance(float displayedCredits);

// Draws the shop into a w x h target whose projection maps pixels, with the
// modelview at identity. roster: the characters (null: no character, no
// ship owned and no credits). glowTexture: the bars' glow sprite.
void drawShopPage(const ShipInterior& interior, const CharacterRoster* roster, const BitmapFont& font,
                  unsigned glowTexture, int w, int h);
