#pragma once
#include <string>

// Writes the pictures of space combat under root/Textures: the laser bolts
// of the shipped guns and their impact sprites, the three fireball layers and
// the light ray of a bursting station. False on any failure.
bool writeCombatTextures(const std::string& root);
