#pragma once
// Baseline JPEG output for generated pictures (libjpeg). The same image and
// quality always give the same bytes.
#include <string>

#include "Image.h"

// Writes the colour channels (alpha is dropped); false on failure.
bool writeJpeg(const Image& image, const std::string& path, int quality = 92);
