#pragma once
// The rest of a "map_Kd" or "map_Kn" line: the options modelling tools
// write before the file name ("-s u v w", "-o u v w", "-bm 1", "-clamp on",
// ...), then the file name, which may contain spaces.
#include <string_view>

struct MtlTextureLine {
    std::string_view fileName;  // empty when the line names no file
    bool scaled = false;        // an "-s" option was given
    float scale[2] = {1.0f, 1.0f};  // its u and v; a missing v is 1
};

MtlTextureLine readTextureLine(std::string_view rest);
