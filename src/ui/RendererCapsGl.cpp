#include <GL/glew.h>

#include "ui/RendererCaps.h"

RendererCaps queryRendererCaps() {
    RendererCaps caps;
    caps.occlusionQuery = GLEW_ARB_occlusion_query != 0;
    caps.shaderObjects = GLEW_ARB_shader_objects != 0;
    return caps;
}

void unbindShaderProgram() {
    // The entry point stays null until GLEW is set up with a context.
    if (GLEW_ARB_shader_objects && glUseProgramObjectARB != nullptr) glUseProgramObjectARB(0);
}
