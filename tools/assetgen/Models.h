#pragma once
#include <string>

// Writes every model with its material file and textures under root/Models;
// false on any failure.
bool writeModels(const std::string& root);
