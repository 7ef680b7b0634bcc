/*
 * A scope guard for GL state. The constructor records whether blending was on, all four blend
 * factors and, when depth writes go off, the depth mask, and then sets additive blending. The
 * destructor restores those same settings, so nested guards unwind correctly in reverse order.
 */
#include "render/AdditiveBlend.h"

#include <GL/glew.h>

AdditiveBlend::AdditiveBlend(DepthWrites depth) : depthOff_(depth == DepthWrites::Off) {
    wasBlending_ = glIsEnabled(GL_BLEND) == GL_TRUE;
    const GLenum factors[4] = {GL_BLEND_SRC_RGB, GL_BLEND_DST_RGB, GL_BLEND_SRC_ALPHA, GL_BLEND_DST_ALPHA};
    // Colour and alpha factors are read separately; a pair set with glBlendFunc shows the same
    // values in both.
    for (int i = 0; i < 4; ++i) glGetIntegerv(factors[i], &function_[i]);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    if (depthOff_) {
        GLboolean mask = GL_TRUE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
        depthMask_ = mask == GL_TRUE;
        glDepthMask(GL_FALSE);
    }
}

AdditiveBlend::~AdditiveBlend() {
    const auto factor = [this](int i) { return static_cast<GLenum>(function_[i]); };
    // A function set as one pair goes back the same way, which needs no
    // extension entry point.
    if (function_[0] == function_[2] && function_[1] == function_[3]) glBlendFunc(factor(0), factor(1));
    else glBlendFuncSeparate(factor(0), factor(1), factor(2), factor(3));
    // Blending is disabled again only if it was off before the guard.
    if (!wasBlending_) glDisable(GL_BLEND);
    if (depthOff_) glDepthMask(depthMask_ ? GL_TRUE : GL_FALSE);
}
