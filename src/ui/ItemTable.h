#pragma once
// The item table (I): what the player carries on foot, one row per kind
// of item in the order first picked up, with how many of it.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ui/OverlayTable.h"

struct ItemRow {
    std::string name;
    int32_t quantity = 0;
};

// Items of the same name make one row; names longer than 255 characters
// are cut, as the table has room for no more.
std::vector<ItemRow> itemRows(std::span<const std::string> carried);

OverlayTable itemTable(std::span<const ItemRow> items, int W, int H);

void drawItemTable(const OverlayTable& table, const BitmapFont& font, const TextureHandle& whiteBox);
