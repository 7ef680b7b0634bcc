/*
 * clearLevel blanks the briefing, its reveal counter and the voice; update is empty, and
 * selectionChanged is always false.
 */
#include "world/SolarSystem.h"

void SolarSystem::clearLevel() {
    for (auto& line : briefing) line.clear();
    briefingRevealCounter = 0;
    commanderVoice.clear();
}

void SolarSystem::update(bool /*editorActive*/) {}
bool SolarSystem::selectionChanged() { return false; }
