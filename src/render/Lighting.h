#pragma once
// The renderer state set up once per OpenGL context: fixed state, lights,
// fog, the extension decisions and the GLSL lighting program, plus the calls
// that drawing code makes around lit geometry.
#include <cstdint>
#include <span>
#include <string>

#include "render/LightSlots.h"
#include "render/ObjModel.h"
#include "render/Texture.h"

inline constexpr int kSphereMapLocation = 13;  // vertex attribute of "sphereMapAttrib"
inline constexpr int kTangent1Location = 14;  // vertex attribute of "tangent1Attrib"
inline constexpr int kTangent2Location = 15;  // vertex attribute of "tangent2Attrib"

inline constexpr const char* kLightingVertexShader = "Programs/lighting_vertex.glsl";
inline constexpr const char* kLightingVertexShaderNoNormal = "Programs/lighting_vertex_nonormal.glsl";
inline constexpr const char* kLightingFragmentShader = "Programs/lighting_fragment_spotlight.glsl";
inline constexpr const char* kDefaultNormalMapPath = "Textures/defaultNormal.png";

struct RendererState {
    uint32_t lightingProgram = 0;  // 0 when shaders are unsupported or the program did not build
    bool programHasNormalMapping = false;
    int tangent1Location = -1;
    int tangent2Location = -1;
    int lightEnabledLocation = -1;  // the array
    int lightEnabledElements[kGlLights] = {-1, -1, -1, -1, -1, -1, -1, -1};  // each element
    int sphereMapLocation = -1;  // the "sphereMapAttrib" vertex attribute
    TextureHandle defaultNormalMap;  // flat normals, on texture unit 1
    uint32_t whiteTexture = 0;       // bound for materials without a diffuse texture
};

extern RendererState rendererState;

// Once per OpenGL context, after GLEW is set up and the settings are read.
// Names held from an earlier context are forgotten, not deleted.
// Shader files and the default normal map are read relative to the working
// directory. A program that fails to compile or link is reported on
// standard error and the fixed-function path is used instead.
void initRenderer();

// The program is built and the settings want it.
bool shaderActive();
// Tangent attributes and normal maps are sent (the program was built for them).
bool normalMappingActive();
LightingPath currentLightingPath();

// Makes the lighting program current when shaderActive(), or none.
void useLightingProgram(bool on);
// Switches OpenGL light i (0..7) on or off, and the program's matching
// "lightEnabled" element when the program is built.
void setLightSwitch(int light, bool on);
// Light 1 as a scene's sun: a point at `sun` (through the current modelview)
// with the sun's warm white diffuse and its ambient. Switching it on is the
// caller's.
void placeSunLightAt(const Vector3& sun);
// The program's sphere-map switch (no-op without a program). A vertex
// attribute, not a uniform: it may be recorded into a display list, which
// is then right whichever program draws it.
void setSphereMapSwitch(bool on);

// Puts a level's lights on OpenGL lights 1..7 (see assignLevelLights). Call
// after the camera is set: positions are taken through the current modelview.
void applyLevelLights(std::span<const LightSource> lights, std::span<const LightSource* const> nearest,
                      bool sunInUse, const Vector3& relativeTo = {});
void applyLightSettings(const GlLightSettings& settings);

// The light every lit surface gets whatever the lights do (OpenGL's global
// ambient, which the lighting program reads too). Interiors keep the dim
// start-up value; space scenes add the sky's glow for their ships.
inline constexpr float kGlobalAmbient = 0.01f;
void setSceneAmbient(const Vector3& colour);

// The text of a shader file, read once; empty when missing.
std::string readShaderFile(const std::string& path);
