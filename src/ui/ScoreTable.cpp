/*
 * Lays out the F2 score table: tableFrame draws the frame and headings, then the player's row goes
 * in green at the top and each filled slot goes one row lower.
 */
#include "ui/ScoreTable.h"

namespace {
constexpr float kScoreNameX = 250.0f, kKillsX = 500.0f;
constexpr float kScoreFirstRowDrop = 60.0f, kScoreRowStep = 10.0f;
constexpr float kScoreColumnBarX = 400.0f;
}  // namespace

OverlayTable scoreTable(const ScoreRow& player, std::span<const std::optional<ScoreRow>> slots, int W, int H) {
    OverlayTable t = tableFrame(W, H, "Player Name", "Score", kScoreColumnBarX);
    const float h = static_cast<float>(H);
    t.texts.push_back({player.name, kScoreNameX, h - kScoreFirstRowDrop, 0.6f, 1.0f, 0.6f});
    t.texts.push_back({std::to_string(player.kills), kKillsX, h - kScoreFirstRowDrop, 0.6f, 1.0f, 0.6f});
    int k = 0;
    for (const auto& slot : slots) {
        if (!slot) continue;
        ++k;
        // k counts filled slots only, so the third filled one lands at h - (10*3 + 60) = h - 90,
        // whatever empty slots come before it.
        const float y = h - (kScoreRowStep * static_cast<float>(k) + kScoreFirstRowDrop);
        t.texts.push_back({slot->name, kScoreNameX, y});
        t.texts.push_back({std::to_string(slot->kills), kKillsX, y});
    }
    return t;
}
