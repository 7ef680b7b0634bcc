// The score table over the play view while F2 shows it.
#include "ui/ScoreTable.h"

void drawScoreTable(const OverlayTable& table, const BitmapFont& font, const TextureHandle& whiteBox) {
    drawOverlayTable(table, font, whiteBox);
}
