/*
 * Reads GL's current projection and modelview and passes their product to sphereInsideFrustum.
 */
#include <GL/glew.h>

#include "render/ViewFrustum.h"

bool sphereInCurrentView(const Vector3& centre, float radius) {
    GLfloat projection[16], modelView[16];
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    float mvp[16];
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float sum = 0.0f;
            // This is element (r, c) of projection times modelview, with both stored column-major.
            for (int k = 0; k < 4; ++k) sum += projection[k * 4 + r] * modelView[c * 4 + k];
            mvp[c * 4 + r] = sum;
        }
    return sphereInsideFrustum(mvp, centre, radius);
}
