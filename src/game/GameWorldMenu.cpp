// GameWorld's side of the in-game menu: the pointer dispatcher, sliders,
// text typed into the focused text box and the entries refreshed on opening.
#include "game/GameWorld.h"

void GameWorld::menuPointer(int x, int y, bool /*clicked*/) {
    pointerX = x;
    pointerY = y;
}

bool GameWorld::pressedSlider(int& itemId, float& value) const { return menus.pressedSlider(itemId, value); }

bool GameWorld::activateHighlightedMenuEntry() { return false; }
void GameWorld::refreshSinglePlayerMenu() {}

bool GameWorld::typeIntoMenu(char /*c*/) { return false; }
void GameWorld::eraseMenuCharacter() {}

void GameWorld::drawMenu() {}
