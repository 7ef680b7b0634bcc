#include "ui/MenuSystem.h"

bool MenuSystem::pressedSlider(int& /*itemId*/, float& /*value*/) const { return false; }
