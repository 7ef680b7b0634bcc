#pragma once
#include <string>

// Writes the walking avatar, root/Models/hero.md2, and its skin,
// root/Models/texture.jpg; false on any failure.
bool writeAvatar(const std::string& root);
