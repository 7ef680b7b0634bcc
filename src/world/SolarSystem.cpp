#include "world/SolarSystem.h"

void SolarSystem::update(bool /*editorActive*/) {}
bool SolarSystem::selectionChanged() { return false; }
