#pragma once
#include <string>

// Renders the title and text fonts into root/Textures; false (with a
// message) when a font file is missing or a file cannot be written.
bool writeFonts(const std::string& root);
