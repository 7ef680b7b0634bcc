/*
 * Groups the carried item names into counted rows, then lays them out as text lines under the
 * frame that tableFrame builds.
 */
#include "ui/ItemTable.h"

#include <algorithm>

namespace {
constexpr size_t kMaxItemName = 255;
constexpr float kItemNameX = 250.0f, kQuantityX = 550.0f;
constexpr float kItemFirstRowDrop = 60.0f, kItemRowStep = 10.0f;
constexpr float kItemColumnBarX = 500.0f;
}  // namespace

std::vector<ItemRow> itemRows(std::span<const std::string> carried) {
    std::vector<ItemRow> rows;
    for (const std::string& item : carried) {
        const std::string name = item.substr(0, kMaxItemName);
        // A linear search keeps the rows in first-seen order; names are compared after the cut, so
        // two names sharing their first 255 characters count as one.
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const ItemRow& r) { return r.name == name; });
        if (row != rows.end()) ++row->quantity;
        else rows.push_back({name, 1});
    }
    return rows;
}

OverlayTable itemTable(std::span<const ItemRow> items, int W, int H) {
    OverlayTable t = tableFrame(W, H, "Item Name", "Quantity", kItemColumnBarX);
    const float h = static_cast<float>(H);
    for (size_t k = 0; k < items.size(); ++k) {
        // Rows run down from the top: with H 600, row 0 sits at 540 and row 2 at 520.
        const float y = h - (kItemRowStep * static_cast<float>(k) + kItemFirstRowDrop);
        t.texts.push_back({items[k].name, kItemNameX, y});
        t.texts.push_back({std::to_string(items[k].quantity), kQuantityX, y});
    }
    return t;
}
