#pragma once
// The score table (F2): the player first, in green, then every other
// player in slot order, one row after the other however the slots between
// them stand empty.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "ui/OverlayTable.h"

struct ScoreRow {
    std::string name;
    int32_t kills = 0;
};

// `slots`: the remote players by slot, empty where nobody is.
OverlayTable scoreTable(const ScoreRow& player, std::span<const std::optional<ScoreRow>> slots, int W, int H);

void drawScoreTable(const OverlayTable& table, const BitmapFont& font, const TextureHandle& whiteBox);
