#include "interior/PanelCommands.h"

#include <algorithm>

#include "interior/ShipInterior.h"

int lastPanelPage(const ShipInterior& interior) {
    if (interior.logFlag == 1) return 1;
    return std::clamp(interior.logPageCount, 0, ShipInterior::kLogPages - 1);
}

void clampPanelPage(ShipInterior& interior) {
    interior.panelPage = std::clamp(interior.panelPage, 0, lastPanelPage(interior));
}

void terminalCommand(ShipInterior& interior, int command) {
    switch (command) {
        case PanelLeft: interior.panelPage = std::max(interior.panelPage - 1, 0); break;
        case PanelRight: interior.panelPage = std::min(interior.panelPage + 1, lastPanelPage(interior)); break;
        case PanelUp: interior.panelChoice = interior.panelChoice <= 0 ? 1 : interior.panelChoice - 1; break;
        case PanelDown: interior.panelChoice = interior.panelChoice >= 1 ? 0 : interior.panelChoice + 1; break;
        // Enter buys, sells or flies in the shop (not here yet); on a log
        // panel it, like Backspace, only redraws.
        default: break;
    }
    clampPanelPage(interior);
    ++interior.panelVersion;
}
