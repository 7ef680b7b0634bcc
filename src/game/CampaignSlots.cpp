#include "game/CampaignSlots.h"

#include "game/CampaignMap.h"
#include "game/GameWorld.h"
#include "game/ShellPort.h"
#include "interior/PlayerHandWeapons.h"
#include "space/MapProgress.h"

namespace {

// A name is one line of the file whatever was typed.
std::string oneLine(const std::string& name) {
    std::string out;
    for (const char c : name)
        if (static_cast<unsigned char>(c) >= 0x20) out.push_back(c);
    return out;
}

// The guns found on foot and their ammunition; the pistol is always there
// and refills by itself, so it is not kept.
SlotInventory currentInventory(const GameWorld& world) {
    const HandWeapon& plasma = world.player.body.handWeapons[kPlasmaGun];
    const HandWeapon& chain = world.player.body.handWeapons[kChainGun];
    return {plasma.owned ? 1 : 0, static_cast<int>(plasma.ammo), chain.owned ? 1 : 0, static_cast<int>(chain.ammo)};
}

void giveInventory(GameWorld& world, const SlotInventory& inventory) {
    HandWeapon& plasma = world.player.body.handWeapons[kPlasmaGun];
    HandWeapon& chain = world.player.body.handWeapons[kChainGun];
    if (inventory.hasPlasmaGun) plasma.owned = *inventory.hasPlasmaGun != 0;
    if (inventory.plasmaAmmo) plasma.ammo = static_cast<float>(*inventory.plasmaAmmo);
    if (inventory.hasChainGun) chain.owned = *inventory.hasChainGun != 0;
    if (inventory.chaingunAmmo) chain.ammo = static_cast<float>(*inventory.chaingunAmmo);
    // A gun the slot does not have cannot stay in the hand.
    Body& body = world.player.body;
    if (!body.handWeapons[static_cast<size_t>(body.currentWeapon)].owned) body.currentWeapon = kPistol;
    if (body.switchingTo >= 0 && !body.handWeapons[static_cast<size_t>(body.switchingTo)].owned) body.switchingTo = -1;
}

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
    // A slot without the inventory lines leaves the guns as they are.
    if (progress.inventory) giveInventory(world, *progress.inventory);
    world.addMessage("Game Loaded");
    return true;
}

}  // namespace campaign
