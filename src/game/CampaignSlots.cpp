#include "game/CampaignSlots.h"

#include "game/CampaignMap.h"
#include "game/GameWorld.h"
#include "game/ShellPort.h"
#include "space/MapProgress.h"

namespace {

// A name is one line of the file whatever was typed.
std::string oneLine(const std::string& name) {
    std::string out;
    for (const char c : name)
        if (static_cast<unsigned char>(c) >= 0x20) out.push_back(c);
    return out;
}

// What the player carries on foot. The on-foot inventory is not part of
// the game yet, so a slot holds an empty one.
SlotInventory currentInventory(const GameWorld& /*world*/) { return {}; }

}  // namespace

namespace campaign {

std::string slotPath(int slot) { return "cfg/slot" + std::to_string(slot + 1) + ".txt"; }

bool saveSlot(GameWorld& world, int slot, const std::string& name) {
    if (slot < 0 || slot >= kSlotCount) return false;
    // Progress exists only while the map is loaded.
    if (*world.appMode != MissionMap || world.player.activity != OnMap) {
        world.addMessage("Save Failed");
        return false;
    }
    const std::string text = formatMapProgress(world.solarSystem, world.campaign.destinationNodeID, oneLine(name)) +
                             formatInventory(currentInventory(world));
    if (!writeProgressFile(slotPath(slot), text)) {
        world.addMessage("Save Failed");
        return false;
    }
    if (world.menuOpen) {
        world.toggleMenu();
        if (world.shell) world.shell->hidePointer();
    }
    world.addMessage("Game Saved");
    return true;
}

bool loadSlot(GameWorld& world, int slot) {
    if (slot < 0 || slot >= kSlotCount) return false;
    // The file is judged before anything changes, so a bad slot leaves the
    // game where it was.
    MapProgress progress;
    switch (readMapProgress(slotPath(slot), progress)) {
        case ProgressStatus::Missing:
            world.addMessage("Slot Is Empty");
            return false;
        case ProgressStatus::Damaged:
            world.addMessage("Slot Damaged: Not Loaded");
            return false;
        case ProgressStatus::Ok:
            break;
    }
    world.enterMissionMap();
    applyMapProgress(progress, world.solarSystem, world.campaign.destinationNodeID);
    placeMapShip(world);
    frameMapCamera(world);
    // The inventory goes back to the player once the on-foot inventory exists.
    world.addMessage("Game Loaded");
    return true;
}

}  // namespace campaign
