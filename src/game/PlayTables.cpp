/*
 * Gathers the net client's scores and the body's inventory into rows that the shared table
 * builders lay out for the current viewport.
 */
#include "game/PlayTables.h"

#include <array>
#include <optional>

#include "game/GameWorld.h"
#include "ui/ItemTable.h"
#include "ui/ScoreTable.h"

OverlayTable scoreTableOf(const GameWorld& world) {
    const NetClient& client = world.net.client;
    std::array<std::optional<ScoreRow>, kMaxPlayers> slots;
    for (int slot = 0; slot < kMaxPlayers; ++slot)
        if (const auto& remote = client.remote(slot)) slots[static_cast<size_t>(slot)] = ScoreRow{remote->name, remote->kills};
    return scoreTable({client.playerName(), client.kills()}, slots, world.viewportWidth, world.viewportHeight);
}

OverlayTable itemTableOf(const GameWorld& world) {
    std::vector<std::string> carried;
    for (const InventoryItem& item : world.player.body.inventory) carried.push_back(item.name);
    return itemTable(itemRows(carried), world.viewportWidth, world.viewportHeight);
}
