/*
 * Turns off occlusion queries, shaders and normal mapping that the driver cannot run; a lighting
 * program needs all four shader extensions.
 */
#include "render/RendererFeatures.h"

bool restrictToSupported(const GlExtensionSupport& support, ProcessSettings& settings) {
    if (!support.occlusionQuery) settings.useOcclusionQuery = 0;
    const bool shaders =
        support.shaderObjects && support.vertexProgram && support.vertexShader && support.fragmentShader;
    if (!shaders) {
        settings.useShader = 0;
        settings.useNormalMapping = 0;
    }
    return shaders;
}
