#pragma once
#include <string>

// Where the DejaVu faces the fonts and key pictures are drawn with live.
inline constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";

// Renders the title and text fonts into root/Textures; false (with a
// message) when a font file is missing or a file cannot be written.
bool writeFonts(const std::string& root);
