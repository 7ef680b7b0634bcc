#pragma once
#include <string>

// Writes the menu's pictures under root/Textures: the widget bar
// (menubar.png), the frame behind the menu (border1.png) and the title logo
// (logoTex.png). False on any failure.
bool writeMenuTextures(const std::string& root);
