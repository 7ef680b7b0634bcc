// Any bytes as a mission file.
#include <cstdint>
#include <sstream>
#include <string>

#include "space/MissionFile.h"
#include "space/SolarSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    // A new level for each input, so nothing read from an earlier input carries over.
    SolarSystem level;
    // The result goes unchecked, so a run fails only if the reader itself crashes.
    readMission(in, level);
    return 0;
}
