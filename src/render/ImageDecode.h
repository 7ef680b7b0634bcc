#pragma once
// Decoding image files through wxImage (the only place below the shell that
// touches wx). Works without a wx application and without a display.
#include <string>

#include "render/TexturePacking.h"

// Registers every wx image handler, once per process; initialises wx first
// when no wx application has. Called by the decoder itself; tests that write
// images with wxImage call it before they do.
void prepareImageDecoding();

// Decodes the file by its content and packs it for upload. False when the
// file cannot be read or decoded, or its size is zero or too large.
bool decodeTextureFile(const std::string& path, PackedTexture& out);
