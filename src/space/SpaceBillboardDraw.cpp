// Billboards are drawn straight from their faces so the frame just set on
// the screens shows; the compiled list keeps the frame it was built with.
#include <GL/glew.h>

#include "render/ObjModel.h"
#include "space/SpaceBillboard.h"

void SpaceBillboard::drawBillboard() {
    if (model == nullptr) return;
    float m[16];
    modelMatrix(m);
    glPushMatrix();
    glTranslatef(position.x, position.y, position.z);
    glMultMatrixf(m);
    model->drawImmediate();
    glPopMatrix();
}
