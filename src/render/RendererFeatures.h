#pragma once
// Which renderer features the driver allows, decided once at start-up from
// the extension flags. Pure, so the decision is tested with made-up drivers.
#include "config/ProcessSettings.h"

struct GlExtensionSupport {
    bool occlusionQuery = false;  // GL_ARB_occlusion_query
    bool shaderObjects = false;   // GL_ARB_shader_objects
    bool vertexProgram = false;   // GL_ARB_vertex_program
    bool vertexShader = false;    // GL_ARB_vertex_shader
    bool fragmentShader = false;  // GL_ARB_fragment_shader
};

// Switches features the driver lacks off in settings, whatever the settings
// file asked for. True when a lighting program can be built.
bool restrictToSupported(const GlExtensionSupport& support, ProcessSettings& settings);
