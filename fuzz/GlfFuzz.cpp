// Any bytes as a bitmap font file.
#include <cstdint>
#include <sstream>
#include <string>

#include "render/GlfFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    GlfData font;
    readGlf(in, font);
    return 0;
}
