#pragma once
// The keys of the player standing at the interior's panel: they turn the
// log's pages, or, in a station's shop, show the two ships and buy, sell
// and choose them with the multiplayer character's credits. The screen
// texture follows the panel's state the next time the panel is drawn.
struct CharacterRoster;
class ShipInterior;

enum PanelCommand { PanelLeft = 0, PanelRight = 1, PanelUp = 2, PanelDown = 3, PanelEnter = 4, PanelBack = 5 };

// What the shop deals with: the characters (null: none, and the shop then
// deals in nothing) and whether the server can hear a ship choice.
struct ShopAccount {
    CharacterRoster* roster = nullptr;
    bool connected = false;
};

// What a key did beyond the panel, for the caller to pass on.
struct PanelOutcome {
    bool charactersChanged = false;  // credits or owned ships: the progress file is behind
    int chosenShip = -1;             // the shop ship chosen with "Fly", for the server
};

// The highest page the panel can show: the second ship in the shop, else the
// last log page that is stored (a file may count more pages than are kept).
int lastPanelPage(const ShipInterior& interior);
// Puts panelPage back inside 0..lastPanelPage: a page kept from another
// interior may not exist in this one.
void clampPanelPage(ShipInterior& interior);
// One key (a PanelCommand; others do nothing). Every key, even one that
// changes nothing, has the panel drawn again.
PanelOutcome terminalCommand(ShipInterior& interior, int command, const ShopAccount& account = {});
