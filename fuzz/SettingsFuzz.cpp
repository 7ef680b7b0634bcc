// Any bytes as cfg/cfg.txt: every value ends up inside its range.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "config/Settings.h"

// Feeds the raw bytes to parseSettings as a text stream and aborts whenever a parsed field lies
// outside its range, so the fuzzer records that input as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    Settings s;
    parseSettings(in, s);
    if (s.difficulty < 0 || s.difficulty > 2 || s.mouseMode < 1 || s.mouseMode > 3) std::abort();
    if (!(s.nebulaeDetail >= 0 && s.nebulaeDetail <= 1) || !(s.FOV >= kMinFov && s.FOV <= kMaxFov)) std::abort();
    // Window size is checked only from below: any width or height at or above the minimum passes.
    if (s.width < kMinWindowWidth || s.height < kMinWindowHeight) std::abort();
    return 0;
}
