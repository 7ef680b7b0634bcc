#pragma once
#include <string>

// Writes the interface textures under root/Textures; false on any failure.
bool writeInterfaceTextures(const std::string& root);
