#pragma once
#include <string>

// Writes the pictures of the on-foot weapons under root/Textures: the
// pistol's and the chain gun's streaks, the two plasma ball layers, the
// three muzzle flashes, the chain gun's spark burst and the flashlight
// beam's fade. False on any failure.
bool writeHandWeaponTextures(const std::string& root);
