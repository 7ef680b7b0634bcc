#include "interior/PanelCommands.h"

#include <algorithm>
#include <limits>

#include "interior/ShipInterior.h"
#include "interior/ShopShips.h"

namespace {

// A refund never wraps the balance round to a debt.
int32_t addCredits(int32_t credits, int32_t amount) {
    const int64_t sum = static_cast<int64_t>(credits) + amount;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// Enter in the shop, on the ship shown: sell it or fly it when owned, else
// buy it whichever entry is highlighted. Refusals change nothing.
PanelOutcome shopTransaction(const ShipInterior& interior, const ShopAccount& account) {
    PanelOutcome outcome;
    CharacterRecord* character = shopCharacter(account.roster);
    if (character == nullptr) return outcome;
    const int p = std::clamp(interior.panelPage, 0, kShopShipCount - 1);
    int32_t& credits = account.roster->credits[account.roster->currentFaction];
    if (character->ownsShip[p] != 1) {
        if (credits < kShipPrice) return outcome;
        credits -= kShipPrice;
        character->ownsShip[p] = 1;
        outcome.charactersChanged = true;
    } else if (interior.panelChoice == 0) {
        // The last ship a character has is never sold.
        if (character->ownsShip[0] != 1 || character->ownsShip[1] != 1) return outcome;
        credits = addCredits(credits, kShipRefund);
        character->ownsShip[p] = 0;
        outcome.charactersChanged = true;
    } else if (account.connected) {
        character->shipType = kShopShips[static_cast<size_t>(p)].shipType;
        outcome.charactersChanged = true;
        outcome.chosenShip = p;
    }
    return outcome;
}

}  // namespace

int lastPanelPage(const ShipInterior& interior) {
    if (interior.logFlag == 1) return kShopShipCount - 1;
    return std::clamp(interior.logPageCount, 0, ShipInterior::kLogPages - 1);
}

void clampPanelPage(ShipInterior& interior) {
    interior.panelPage = std::clamp(interior.panelPage, 0, lastPanelPage(interior));
}

PanelOutcome terminalCommand(ShipInterior& interior, int command, const ShopAccount& account) {
    PanelOutcome outcome;
    switch (command) {
        case PanelLeft: interior.panelPage = std::max(interior.panelPage - 1, 0); break;
        case PanelRight: interior.panelPage = std::min(interior.panelPage + 1, lastPanelPage(interior)); break;
        case PanelUp: interior.panelChoice = interior.panelChoice <= 0 ? 1 : interior.panelChoice - 1; break;
        case PanelDown: interior.panelChoice = interior.panelChoice >= 1 ? 0 : interior.panelChoice + 1; break;
        case PanelEnter:
            // On a log panel Enter, like Backspace, only redraws.
            if (interior.logFlag == 1) outcome = shopTransaction(interior, account);
            break;
        default: break;
    }
    clampPanelPage(interior);
    ++interior.panelVersion;
    return outcome;
}
