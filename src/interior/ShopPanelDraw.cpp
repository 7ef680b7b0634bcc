/*
 * Draws the station shop's terminal page with fixed-function OpenGL: the ship's name, the
 * buy-or-sell and Fly entries, a ledger of balance, price or refund and total, five stat discs and
 * the ship's turning wire model. drawShopPage reads the panel state from ShipInterior and the
 * balance from the roster's current faction, then nests matrix scales so one set of text
 * coordinates serves three text sizes. drawStatDisc and drawShopModel restore the scale and
 * polygon mode they change.
 */
#include "interior/ShopPanelDraw.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "interior/ShipInterior.h"
#include "interior/ShopShips.h"
#include "render/ObjModel.h"

namespace {

constexpr float kTextColour[3] = {0.7f, 0.95f, 1.0f};

void plainColour() { glColor3f(kTextColour[0], kTextColour[1], kTextColour[2]); }

// A highlighted entry pulses between dark and the text colour.
void entryColour(bool highlighted, float blink) {
    // blink comes from drawShopPage as |sin(ticks / 10)|, so the highlighted entry fades to black
    // and back about every 31 ticks.
    if (highlighted) glColor3f(kTextColour[0] * blink, kTextColour[1] * blink, kTextColour[2] * blink);
    else plainColour();
}

void drawAmount(int32_t amount, float y) {
    // Sixteen bytes hold any int with its sign plus the NUL; %8d pads to eight columns so the
    // ledger's figures line up on the right at x = 38.
    char text[16];
    std::snprintf(text, sizeof text, "%8d", static_cast<int>(amount));
    drawText(text, 38.0f, y, 0.0f);
}

// A ring, and a glow inside it that grows with the value (0..1).
void drawStatDisc(float value, unsigned glowTexture) {
    glDisable(GL_TEXTURE_2D);
    glBegin(GL_LINE_STRIP);
    for (int degrees = 0; degrees <= 360; degrees += 20) {
        const float a = static_cast<float>(degrees) * 3.14159265f / 180.0f;
        glVertex3f(std::cos(a), std::sin(a), 0.0f);
    }
    glEnd();
    // Glow half-size runs from 0.5 at value 0 to 1.2 at value 1, so it stays inside the unit ring
    // until the value passes about 0.71; armour 0.1 gives 0.57.
    const float s = 0.5f * (1.0f - value) + 1.2f * value;
    glScalef(s, s, 1.0f);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, glowTexture);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_COLOR, GL_ONE);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex3f(-1, -1, 0);
    glTexCoord2f(0, 1);
    glVertex3f(-1, 1, 0);
    glTexCoord2f(1, 1);
    glVertex3f(1, 1, 0);
    glTexCoord2f(1, 0);
    glVertex3f(1, -1, 0);
    glEnd();
    glDisable(GL_BLEND);
    // Undoing the scale leaves the caller's matrix as it was, so the next disc's translation in
    // drawShopPage is measured in the same units.
    glScalef(1.0f / s, 1.0f / s, 1.0f);
}

void drawShopModel(const ShipInterior& interior, int page, int w, int h) {
    ObjModel* model = interior.shopModels[static_cast<size_t>(page)].get();
    if (model == nullptr) return;
    glPushMatrix();
    // Identity discards the text layout's translate and scales, so the model is placed in target
    // pixels, 20 above the centre; this relies on the modelview base being identity.
    glLoadIdentity();
    glTranslatef(w / 2.0f, h / 2.0f + 20.0f, 0.0f);
    glRotatef(30.0f, 1, 0, 0);
    glRotatef(static_cast<float>(interior.panelTicks), 0, 1, 0);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glDisable(GL_TEXTURE_2D);
    glScalef(15.0f, 15.0f, 15.0f);
    model->draw();
    glEnable(GL_TEXTURE_2D);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glPopMatrix();
}

}  // namespace

int shownBalance(float displayedCredits) {
    // The negated test also sends NaN to 0. Otherwise one is added and the sum truncated: 99.4
    // shows as 100.
    if (!(displayedCredits > 0.0f)) return 0;
    // The largest float below 2^31, so the conversion stays defined.
    return static_cast<int>(std::min(displayedCredits + 1.0f, 2147483520.0f));
}

void drawShopPage(const ShipInterior& interior, const CharacterRoster* roster, const BitmapFont& font,
                  unsigned glowTexture, int w, int h) {
    const int page = std::clamp(interior.panelPage, 0, kShopShipCount - 1);
    const ShopShip& ship = kShopShips[static_cast<size_t>(page)];
    const CharacterRecord* character = shopCharacter(roster);
    const bool owned = character != nullptr && character->ownsShip[page] == 1;
    const int32_t credits = character != nullptr ? roster->credits[roster->currentFaction] : 0;
    const float displayed = character != nullptr ? roster->displayedCredits[roster->currentFaction] : 0.0f;
    const int32_t amount = owned ? kShipRefund : -kShipPrice;
    // Summed in 64 bits, then floored at 0: 30000 credits when buying (-100000) shows a total of
    // 0, not a negative balance.
    const int64_t total = std::max<int64_t>(static_cast<int64_t>(credits) + amount, 0);
    const float blink = std::fabs(std::sin(static_cast<float>(interior.panelTicks) / 10.0f));
    const char* deal = owned ? "Sell" : "Buy";

    glPushMatrix();
    glTranslatef(w / 2.0f - 236.0f, h / 2.0f + 246.0f, 0.0f);
    plainColour();
    glPushMatrix();
    glScalef(20.0f, 20.0f, 1.0f);
    beginText(font);
    drawText(ship.name, 3.0f, -0.5f, 0.0f);

    // Text units are 20 pixels for the name, 10 for the entries and ledger, and later 14 for the
    // stat labels.
    glScalef(0.5f, 0.5f, 1.0f);
    entryColour(interior.panelChoice == 0, blink);
    drawText(deal, 8.0f, -5.0f, 0.0f);
    entryColour(interior.panelChoice == 1, blink);
    drawText("Fly", 8.0f, -6.5f, 0.0f);

    plainColour();
    drawText("Current", 22.0f, -2.0f, 0.0f);
    drawText(deal, 22.0f, -4.0f, 0.0f);
    drawText("________________________", 22.0f, -5.0f, 0.0f);
    drawText("Total", 22.0f, -7.0f, 0.0f);
    drawAmount(shownBalance(displayed), -2.0f);
    drawAmount(amount, -4.0f);
    drawAmount(static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max())), -7.0f);

    glScalef(2.0f, 2.0f, 1.0f);
    glTranslatef(0.0f, 1.0f, 0.0f);
    glScalef(0.7f, 0.7f, 1.0f);
    drawText("Armour", 5.0f, -28.0f, 0.0f);
    drawText("Shield", 18.0f, -28.0f, 0.0f);
    drawText("Mobility", 0.5f, -31.0f, 0.0f);
    drawText("Speed", 13.0f, -31.0f, 0.0f);
    drawText("Offense", 23.0f, -31.0f, 0.0f);
    endText();

    // Undoing only the 0.7 leaves 20-pixel units, so each disc's unit ring has a 20-pixel radius
    // and the translations below step between the labels.
    glScalef(1.0f / 0.7f, 1.0f / 0.7f, 1.0f);
    glTranslatef(9.0f, -20.0f, 0.0f);
    drawStatDisc(ship.armour, glowTexture);
    glTranslatef(9.0f, 0.0f, 0.0f);
    drawStatDisc(ship.shield, glowTexture);
    glTranslatef(-10.7f, -2.0f, 0.0f);
    drawStatDisc(ship.mobility, glowTexture);
    glTranslatef(6.7f, 0.0f, 0.0f);
    drawStatDisc(ship.speed, glowTexture);
    glTranslatef(8.5f, 0.0f, 0.0f);
    drawStatDisc(ship.offense, glowTexture);
    glPopMatrix();

    drawShopModel(interior, page, w, h);
    glPopMatrix();
}
