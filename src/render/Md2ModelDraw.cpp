// Immediate-mode drawing of the posed MD2 mesh.
#include <GL/glew.h>

#include "render/Md2Model.h"

void Md2Model::draw() const {
    if (!loaded()) return;
    GLint previousMode = GL_MODELVIEW;
    // The caller's matrix mode is read here so it can be restored at the end.
    glGetIntegerv(GL_MATRIX_MODE, &previousMode);
    // Texture coordinates are skin pixels counted from the top row.
    glMatrixMode(GL_TEXTURE);
    glPushMatrix();
    // s is divided by the skin width and t by the negated height. Pixel (32, 16) in a 64 × 64 skin
    // gives (0.5, -0.25), so t grows more negative for lower rows.
    glScalef(1.0f / static_cast<float>(data_.skinWidth), -1.0f / static_cast<float>(data_.skinHeight), 1.0f);

    glBegin(GL_TRIANGLES);
    for (size_t t = 0; t < data_.triangles.size(); ++t) {
        const Md2Triangle& tri = data_.triangles[t];
        for (int c = 0; c < 3; ++c) {
            const Md2TexCoord& tc = data_.texCoords[tri.texCoord[c]];
            const Vector3& n = cornerNormal(t, c);
            const Vector3& p = positions_[tri.vertex[c]];
            glTexCoord2i(tc.s, tc.t);
            glNormal3f(n.x, n.y, n.z);
            glVertex3f(p.x, p.y, p.z);
        }
    }
    glEnd();

    // The texture matrix is popped in texture mode before the saved mode is restored.
    glMatrixMode(GL_TEXTURE);
    glPopMatrix();
    glMatrixMode(static_cast<GLenum>(previousMode));
}
