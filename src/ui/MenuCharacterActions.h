#pragma once
// "Create" and "Delete" on the characters screen: they change the roster
// and the entries listed under the faction headers together.

class MenuSystem;

// Adds a character named by the "Char Name" box to the selected faction.
// Nothing happens without a selected faction or when it has three already.
// True when a character was made.
bool createCharacter(MenuSystem& menus);

// Removes the selected character entry; the entries below it slide up and
// the later records move down. Nothing happens with no entry selected, and
// the character in play (launchedFaction, launchedSlot, while joined) is
// never deleted. True when a character was deleted.
bool deleteCharacter(MenuSystem& menus, bool joined);

// The selected character entry as its faction and its index in the
// faction; false with no entry selected or one with no record behind it.
bool selectedCharacter(const MenuSystem& menus, int& faction, int& slot);
