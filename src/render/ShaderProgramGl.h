#pragma once
// Building the GLSL lighting program through the ARB shader-object calls.
#include <cstdint>
#include <string>

struct BuiltProgram {
    uint32_t program = 0;  // 0 on any failure
    std::string error;     // what went wrong, for the one report
};

// Compiles both sources, binds the tangent attributes when asked, links and
// validates. Nothing is left behind on failure.
BuiltProgram buildProgram(const std::string& vertexPath, const std::string& vertexSource,
                          const std::string& fragmentPath, const std::string& fragmentSource, bool bindTangents);
