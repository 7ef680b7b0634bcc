// The panel, texts and bars of an overlay table, in window pixels.
#include <GL/glew.h>

#include "render/RendererSetup.h"
#include "render/TextLabel.h"
#include "render/TextureBind.h"
#include "ui/OverlayTable.h"

namespace {
constexpr float kTablePanelTint[3] = {0.6f, 0.6f, 1.0f};
constexpr float kTablePanelInset = 200.0f, kTablePanelTopGap = 20.0f;
constexpr float kTableTextScale = 10.0f;
}  // namespace

void drawOverlayTable(const OverlayTable& table, const BitmapFont& font, const TextureHandle& whiteBox) {
    const float W = static_cast<float>(table.width), H = static_cast<float>(table.height);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    // Unbinds any shader program so that the fixed-function colour and texture set below take
    // effect.
    if (GLEW_VERSION_2_0) glUseProgram(0);
    setOrthographic(table.width, table.height);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    glEnable(GL_TEXTURE_2D);
    // The panel is inset 200 pixels from the left, right and bottom and 20 from the top; with W
    // 800 and H 600 it spans x 200..600 and y 200..580.
    bindTextureOrPlain(whiteBox);
    glColor4f(kTablePanelTint[0], kTablePanelTint[1], kTablePanelTint[2], 1.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(1, 1);
    glVertex2f(kTablePanelInset, kTablePanelInset);
    glTexCoord2f(1, 0);
    glVertex2f(kTablePanelInset, H - kTablePanelTopGap);
    glTexCoord2f(0, 0);
    glVertex2f(W - kTablePanelInset, H - kTablePanelTopGap);
    glTexCoord2f(0, 1);
    glVertex2f(W - kTablePanelInset, kTablePanelInset);
    glEnd();

    for (const TableText& t : table.texts) drawLabel(font, t.text, t.x, t.y, 0, kTableTextScale, t.r, t.g, t.b);

    // The bars come after the texts so they lie on top, drawn opaque white with texturing off so
    // no bound texture shows on them.
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    for (const TableBar& b : table.bars) {
        glVertex2f(b.x0, b.y0);
        glVertex2f(b.x1, b.y0);
        glVertex2f(b.x1, b.y1);
        glVertex2f(b.x0, b.y1);
    }
    glEnd();
    // Only depth testing is turned back on; lighting and blending stay off for whatever draws
    // next.
    glEnable(GL_DEPTH_TEST);
}
