/*
 * Returns a file's whole contents byte for byte, or an empty string if it cannot be opened.
 */
#include <fstream>
#include <iterator>

#include "render/Lighting.h"

std::string readShaderFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
