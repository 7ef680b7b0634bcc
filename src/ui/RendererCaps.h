#pragma once
// What the OpenGL driver offers, as far as the options screen cares. Read
// when a toggle is clicked; tests hand in their own.

struct RendererCaps {
    bool occlusionQuery = false;  // GL_ARB_occlusion_query
    bool shaderObjects = false;   // GL_ARB_shader_objects
};

// The driver's extensions as GLEW found them (all false before GLEW is set up).
RendererCaps queryRendererCaps();

// Stops using any shader program, when the driver has shader objects.
void unbindShaderProgram();
