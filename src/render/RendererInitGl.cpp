// The one-time renderer set-up of a new OpenGL context.
#include <GL/glew.h>

#include <cstdio>
#include <string>

#include "config/ProcessSettings.h"
#include "render/Lighting.h"
#include "render/RendererFeatures.h"
#include "render/RendererSetup.h"
#include "render/ShaderProgramGl.h"

RendererState rendererState;

namespace {

constexpr float kPointSize = 4.0f;
constexpr float kAlphaReference = 0.1f;  // alpha-tested materials drop texels at or below this
constexpr float kFogDensity = 0.0002f;
constexpr float kLight7Attenuation = 0.0005f;
constexpr float kSpotCutoff = 80.0f;  // degrees, light 0
constexpr float kSpotExponent = 50.0f;

void setLight(GLenum light, GLenum what, float r, float g, float b, float a) {
    const GLfloat value[4] = {r, g, b, a};
    glLightfv(light, what, value);
}

void fixedState() {
    glPointSize(kPointSize);
    glEnable(GL_TEXTURE_2D);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The reference only matters once GL_ALPHA_TEST is enabled, and this set-up does not enable
    // it.
    glAlphaFunc(GL_GREATER, kAlphaReference);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    glEnable(GL_NORMALIZE);
    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);

    for (int i = 0; i < 7; ++i) {
        const GLenum light = static_cast<GLenum>(GL_LIGHT0 + i);
        setLight(light, GL_AMBIENT, 0.2f, 0.2f, 0.2f, 1.0f);
        setLight(light, GL_DIFFUSE, 1.0f, 1.0f, 1.0f, 1.0f);
        setLight(light, GL_SPECULAR, 1.0f, 1.0f, 1.0f, 1.0f);
    }
    // w = 1 makes light 7 a positional light at the origin of whatever modelview is loaded at this
    // call.
    setLight(GL_LIGHT7, GL_POSITION, 0.0f, 0.0f, 0.0f, 1.0f);
    setLight(GL_LIGHT7, GL_AMBIENT, 5.0f, 5.0f, 5.0f, 1.0f);
    setLight(GL_LIGHT7, GL_DIFFUSE, 5.0f, 5.0f, 5.0f, 1.0f);
    setLight(GL_LIGHT7, GL_SPECULAR, 0.0f, 0.0f, 0.0f, 1.0f);
    // With OpenGL's default constant 1 and linear 0 terms, a point 100 units from light 7 gets
    // 1/(1 + 0.0005 × 100²) = 1/6 of its strength of 5, about 0.83.
    glLightf(GL_LIGHT7, GL_QUADRATIC_ATTENUATION, kLight7Attenuation);

    // The projection is sized from the viewport the context already holds.
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    applyDefaultProjection(viewport[2], viewport[3]);

    // Only the fog parameters are set here, not GL_FOG itself; with EXP2 and density 0.0002, a
    // point 5000 units away keeps e^-1, about 37%, of its own colour.
    glFogi(GL_FOG_MODE, GL_EXP2);
    glFogf(GL_FOG_DENSITY, kFogDensity);
    const GLfloat fogColour[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    glFogfv(GL_FOG_COLOR, fogColour);
    glHint(GL_FOG_HINT, GL_NICEST);
}

// Copies GLEW's extension flags for the current context into the plain struct that
// restrictToSupported decides on.
GlExtensionSupport extensionSupport() {
    GlExtensionSupport s;
    s.occlusionQuery = GLEW_ARB_occlusion_query != 0;
    s.shaderObjects = GLEW_ARB_shader_objects != 0;
    s.vertexProgram = GLEW_ARB_vertex_program != 0;
    s.vertexShader = GLEW_ARB_vertex_shader != 0;
    s.fragmentShader = GLEW_ARB_fragment_shader != 0;
    return s;
}

// A 1 x 1 texture of one colour, left bound.
GLuint solidTexture(unsigned char r, unsigned char g, unsigned char b) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    const unsigned char texel[3] = {r, g, b};
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 1, 1, 0, GL_RGB, GL_UNSIGNED_BYTE, texel);
    // With no mipmap levels, a minifying filter other than GL_NEAREST or GL_LINEAR would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return name;
}

void buildLightingProgram() {
    // Only the vertex shader depends on normal mapping; the fragment shader is the same either
    // way.
    const bool normalMapping = processSettings.useNormalMapping != 0;
    const std::string vertexPath = normalMapping ? kLightingVertexShader : kLightingVertexShaderNoNormal;
    const std::string fragmentPath = kLightingFragmentShader;
    const BuiltProgram built = buildProgram(vertexPath, readShaderFile(vertexPath), fragmentPath,
                                            readShaderFile(fragmentPath), normalMapping);
    // On any build failure both shader settings are switched off, so later code takes the
    // fixed-function path, and lightingProgram stays 0 from the reset.
    if (!built.program) {
        std::fprintf(stderr, "lighting shader: %s; using fixed-function lighting\n", built.error.c_str());
        processSettings.useShader = 0;
        processSettings.useNormalMapping = 0;
        return;
    }
    RendererState& s = rendererState;
    s.lightingProgram = built.program;
    s.lightEnabledLocation = glGetUniformLocationARB(built.program, "lightEnabled");
    s.sphereMapLocation = glGetAttribLocationARB(built.program, "sphereMapAttrib");
    for (int i = 0; i < kGlLights; ++i) {
        const std::string element = "lightEnabled[" + std::to_string(i) + "]";
        s.lightEnabledElements[i] = glGetUniformLocationARB(built.program, element.c_str());
    }
    // glUniform calls act on the program in use, so it is bound for the set-up below and unbound
    // at the end.
    glUseProgramObjectARB(built.program);
    if (s.sphereMapLocation >= 0) glVertexAttrib1fARB(static_cast<GLuint>(s.sphereMapLocation), 0.0f);
    if (s.lightEnabledLocation >= 0) {
        // Only lights 0 and 1 start switched on, matching the two lights fixedState enables.
        const GLint switches[kGlLights] = {1, 1, 0, 0, 0, 0, 0, 0};
        glUniform1ivARB(s.lightEnabledLocation, kGlLights, switches);
    }
    if (normalMapping) {
        s.tangent1Location = glGetAttribLocationARB(built.program, "tangent1Attrib");
        s.tangent2Location = glGetAttribLocationARB(built.program, "tangent2Attrib");
        // A location of -1 means the shader does not use that attribute, so tangents count only
        // when both are present.
        s.programHasNormalMapping = s.tangent1Location >= 0 && s.tangent2Location >= 0;
        const GLint normalMap = glGetUniformLocationARB(built.program, "normalMap");
        // The normal map samples texture unit 1, the unit initRenderer binds the default normal
        // map to; the decal map below samples unit 0.
        if (normalMap >= 0) glUniform1iARB(normalMap, 1);
    }
    const GLint decalMap = glGetUniformLocationARB(built.program, "decalMap");
    if (decalMap >= 0) glUniform1iARB(decalMap, 0);
    glUseProgramObjectARB(0);
}

}  // namespace

void initRenderer() {
    // Starts from a fresh state, so nothing from an earlier set-up survives in it.
    rendererState = RendererState();
    fixedState();

    const bool shaders = restrictToSupported(extensionSupport(), processSettings);
    if (shaders) buildLightingProgram();

    RendererState& s = rendererState;
    s.whiteTexture = solidTexture(255, 255, 255);
    if (s.lightingProgram) {
        // A missing file gets a flat stand-in, so lit surfaces never sample
        // an empty texture. Every texel is the same, so the nearest texel
        // without mipmaps gives the same normal as filtering, and the software
        // rasteriser samples it for every lit pixel at a fraction of the cost.
        s.defaultNormalMap = loadTexture(kDefaultNormalMapPath, TextureMode::nearest);
        if (!s.defaultNormalMap) s.defaultNormalMap = TextureHandle(solidTexture(128, 128, 255));
        // The normal map goes on unit 1, then unit 0 is made active again, since later binds go to
        // the active unit.
        glActiveTextureARB(GL_TEXTURE1_ARB);
        glBindTexture(GL_TEXTURE_2D, *s.defaultNormalMap);
        glActiveTextureARB(GL_TEXTURE0_ARB);
    }
    // Leaves unit 0 with no texture, undoing the bind that solidTexture left behind.
    glBindTexture(GL_TEXTURE_2D, 0);

    // Also without shaders, so both paths light the same way.
    glLightf(GL_LIGHT0, GL_SPOT_CUTOFF, kSpotCutoff);
    glLightf(GL_LIGHT0, GL_SPOT_EXPONENT, kSpotExponent);
    setSceneAmbient({kGlobalAmbient, kGlobalAmbient, kGlobalAmbient});
}
