#pragma once
// The keys of the player standing at the interior's panel, and the pages
// they turn. Only the panel's state changes; the screen texture follows it
// the next time the panel is drawn.
class ShipInterior;

enum PanelCommand { PanelLeft = 0, PanelRight = 1, PanelUp = 2, PanelDown = 3, PanelEnter = 4, PanelBack = 5 };

// The highest page the panel can show: the second ship in the shop, else the
// last log page that is stored (a file may count more pages than are kept).
int lastPanelPage(const ShipInterior& interior);
// Puts panelPage back inside 0..lastPanelPage: a page kept from another
// interior may not exist in this one.
void clampPanelPage(ShipInterior& interior);
// One key (a PanelCommand; others do nothing). Every key, even one that
// changes nothing, has the panel drawn again.
void terminalCommand(ShipInterior& interior, int command);
