// The item table over the play view while I shows it.
#include "ui/ItemTable.h"

void drawItemTable(const OverlayTable& table, const BitmapFont& font, const TextureHandle& whiteBox) {
    drawOverlayTable(table, font, whiteBox);
}
