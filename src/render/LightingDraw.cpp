// Light switches and level lights on the OpenGL lights and the program.
#include <GL/glew.h>

#include "config/ProcessSettings.h"
#include "render/Lighting.h"

namespace {

// Uniforms go to the current program: make ours current for the call when
// it is not, and put the previous one back.
template <typename F>
void withProgram(F&& set) {
    // Does nothing without a built program; otherwise the previous program is put back afterwards,
    // so callers keep whatever program they had current.
    const GLhandleARB program = rendererState.lightingProgram;
    if (!program) return;
    const GLhandleARB previous = glGetHandleARB(GL_PROGRAM_OBJECT_ARB);
    if (previous != program) glUseProgramObjectARB(program);
    set();
    if (previous != program) glUseProgramObjectARB(previous);
}

}  // namespace

// Both the setting and a built program are needed; a failed build falls back to fixed-function
// even when the setting asks for shaders.
bool shaderActive() { return processSettings.useShader != 0 && rendererState.lightingProgram != 0; }

bool normalMappingActive() {
    return processSettings.useNormalMapping != 0 && rendererState.programHasNormalMapping;
}

LightingPath currentLightingPath() { return {shaderActive(), normalMappingActive()}; }

// Without a program it leaves the current program as it is; with one, asking for on while
// shaderActive() is false switches to fixed-function.
void useLightingProgram(bool on) {
    if (!rendererState.lightingProgram) return;
    glUseProgramObjectARB(on && shaderActive() ? rendererState.lightingProgram : 0);
}

void placeSunLightAt(const Vector3& sun) {
    // w = 1 makes light 1 a positional light, placed through the modelview current at this call.
    const GLfloat position[4] = {sun.x, sun.y, sun.z, 1.0f};
    const GLfloat diffuse[4] = {1.0f, 1.0f, 0.99f, 1.0f};
    const GLfloat ambient[4] = {0.2f, 0.2f, 0.198f, 1.0f};
    glLightfv(GL_LIGHT1, GL_POSITION, position);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, diffuse);
    glLightfv(GL_LIGHT1, GL_AMBIENT, ambient);
}

void setLightSwitch(int light, bool on) {
    // Indices outside 0..7 are ignored instead of reaching GL_LIGHT0 + i.
    if (light < 0 || light >= kGlLights) return;
    const GLenum name = static_cast<GLenum>(GL_LIGHT0 + light);
    if (on) glEnable(name);
    else glDisable(name);
    const GLint location = rendererState.lightEnabledElements[light];
    // glUniform writes to the current program, hence withProgram; elements without a location are
    // skipped.
    if (location >= 0) withProgram([&] { glUniform1iARB(location, on ? 1 : 0); });
}

void setSphereMapSwitch(bool on) {
    const GLint location = rendererState.sphereMapLocation;
    // Sets the attribute's current value, which every vertex sent afterwards carries.
    if (location >= 0) glVertexAttrib1fARB(static_cast<GLuint>(location), on ? 1.0f : 0.0f);
}

void applyLightSettings(const GlLightSettings& settings) {
    for (int i = 0; i < kGlLights; ++i) {
        const GlLightSetting& s = settings[static_cast<size_t>(i)];
        // Unmanaged lights keep whatever state and parameters they had.
        if (!s.managed) continue;
        const GLenum light = static_cast<GLenum>(GL_LIGHT0 + i);
        // A managed light that is off is only switched off; its old position and colours stay set.
        if (s.enabled) {
            glLightf(light, GL_QUADRATIC_ATTENUATION, s.quadraticAttenuation);
            const GLfloat position[4] = {s.position.x, s.position.y, s.position.z, 1.0f};
            glLightfv(light, GL_POSITION, position);
            const GLfloat diffuse[4] = {s.diffuse.x, s.diffuse.y, s.diffuse.z, 1.0f};
            glLightfv(light, GL_DIFFUSE, diffuse);
            const GLfloat ambient[4] = {s.ambient.x, s.ambient.y, s.ambient.z, 1.0f};
            glLightfv(light, GL_AMBIENT, ambient);
        }
        setLightSwitch(i, s.enabled);
    }
}

void applyLevelLights(std::span<const LightSource> lights, std::span<const LightSource* const> nearest,
                      bool sunInUse, const Vector3& relativeTo) {
    applyLightSettings(assignLevelLights(lights, nearest, sunInUse, relativeTo));
}

void setSceneAmbient(const Vector3& colour) {
    // Alpha is fixed at 1; this replaces the value set at start-up until it is called again.
    const GLfloat ambient[4] = {colour.x, colour.y, colour.z, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
}
