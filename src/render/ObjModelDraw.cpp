// The static display list of a model, its animated materials and the
// immediate-mode drawing.
#include <GL/glew.h>

#include "render/Lighting.h"
#include "render/MaterialDraw.h"
#include "render/ObjModel.h"

namespace {

// Alpha-tested faces are lit from both sides, since cut-out surfaces such as foliage can be seen
// from behind.
void setAlphaTesting(bool on) {
    if (on) {
        glEnable(GL_ALPHA_TEST);
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    } else {
        glDisable(GL_ALPHA_TEST);
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    }
}

// Without special materials, each material is bound, coloured and drawn in list order, with
// tangents only on the normal-mapping path.
void compilePlainMaterials(const ObjModel& model, const LightingPath& path) {
    for (const ObjMaterial& m : model.materials) {
        bindDiffuseTexture(m);
        if (path.normalMapping) bindNormalMap(m);
        setMaterialColours(m);
        drawMaterialFaces(model, m, path.normalMapping);
    }
}

// Blended materials draw without depth writes so that faces behind them still show; afterwards the
// depth mask and blending are reset for the next material. Tangents are never sent here.
void compileSpecialMaterial(const ObjModel& model, const ObjMaterial& m, const LightingPath& path) {
    bindDiffuseTexture(m);
    if (path.normalMapping) bindNormalMap(m);
    if (m.sphereMapped) setSphereMapping(true, path.shader);
    setMaterialColours(m);
    applyBlendMode(m.blendMode);
    if (m.blendMode != 0) glDepthMask(GL_FALSE);
    drawMaterialFaces(model, m, false);
    if (m.blendMode != 0) {
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    if (m.sphereMapped) setSphereMapping(false, path.shader);
}

void compileSpecialMaterials(const ObjModel& model, const LightingPath& path) {
    if (model.alphaTested) setAlphaTesting(true);
    // This layout sends no tangents: clear whatever an earlier draw left,
    // so the program lights these faces with their plain normals.
    if (path.normalMapping) {
        glVertexAttrib3fARB(static_cast<GLuint>(rendererState.tangent1Location), 0.0f, 0.0f, 0.0f);
        glVertexAttrib3fARB(static_cast<GLuint>(rendererState.tangent2Location), 0.0f, 0.0f, 0.0f);
    }
    // Opaque materials first, then the blended ones; animated ones are
    // drawn every frame instead.
    for (const ObjMaterial& m : model.materials)
        if (!m.animated && m.blendMode == 0) compileSpecialMaterial(model, m, path);
    for (const ObjMaterial& m : model.materials)
        if (!m.animated && m.blendMode != 0) compileSpecialMaterial(model, m, path);
    // Alpha testing and two-sided lighting are switched off again so the state does not leak into
    // later drawing.
    if (model.alphaTested) setAlphaTesting(false);
}

}  // namespace

// The lighting path is recorded before compiling so that draw can detect a change. When glGenLists
// returns 0, displayList stays 0 and draw does nothing.
void ObjModel::compileModel() {
    if (displayList) glDeleteLists(displayList, 1);
    compiledPath_ = currentLightingPath();
    displayList = glGenLists(1);
    if (!displayList) return;
    glNewList(displayList, GL_COMPILE);
    if (hasSpecialMaterials) compileSpecialMaterials(*this, compiledPath_);
    else compilePlainMaterials(*this, compiledPath_);
    glEndList();
}

void ObjModel::draw() {
    if (!displayList) return;
    // A list built for the other lighting path would send the wrong inputs.
    if (!(compiledPath_ == currentLightingPath())) compileModel();
    glCallList(displayList);
    // Animated materials are kept out of the static list because their texture matrix changes from
    // frame to frame.
    if (hasAnimatedTextures) drawAnimatedMaterials();
}

// Each animated material gets its own pushed texture matrix: the accumulated offset is applied,
// and when rotationSpeed is positive it also turns by rotationAngle about texture coordinate (0.5,
// 0.5). The matrix is popped and the matrix mode is set back to modelview before the next
// material.
void ObjModel::drawAnimatedMaterials() {
    const LightingPath path = currentLightingPath();
    if (alphaTested) setAlphaTesting(true);
    for (ObjMaterial& m : materials) {
        if (!m.animated) continue;
        glMatrixMode(GL_TEXTURE);
        glPushMatrix();
        glTranslatef(m.translateOffset[0], m.translateOffset[1], 0.0f);
        if (m.rotationSpeed > 0.0f) {
            // Turn about the middle of the texture.
            glTranslatef(0.5f, 0.5f, 0.0f);
            glRotatef(m.rotationAngle, 0.0f, 0.0f, 1.0f);
            glTranslatef(-0.5f, -0.5f, 0.0f);
        }

        bindDiffuseTexture(m);
        if (path.normalMapping) bindNormalMap(m);
        if (m.sphereMapped) {
            // Fixed-function sphere mapping is set with false here, and the shader switch is set
            // separately when the program is active.
            setSphereMapping(true, false);
            if (path.shader) setSphereMapSwitch(true);
        }
        setMaterialColours(m);
        applyBlendMode(m.blendMode);
        drawMaterialFaces(*this, m, path.normalMapping);
        if (m.blendMode != 0) glDisable(GL_BLEND);
        if (m.sphereMapped) {
            setSphereMapping(false, false);
            if (path.shader) setSphereMapSwitch(false);
        }
        glPopMatrix();
        glMatrixMode(GL_MODELVIEW);
    }
    if (alphaTested) setAlphaTesting(false);
}

// Normal maps and blend modes are skipped, and the texture matrix is not touched.
void ObjModel::drawImmediate() {
    for (const ObjMaterial& m : materials) {
        bindDiffuseTexture(m);
        setMaterialColours(m);
        drawMaterialFaces(*this, m, false);
    }
}

void ObjModel::drawChunk(int cell) const {
    // Out-of-range cells and unbuilt chunks are ignored rather than calling a list name that is
    // not valid.
    if (!chunksBuilt || cell < 0 || cell >= kDebrisChunks) return;
    glCallList(chunkLists[static_cast<size_t>(cell)]);
}

void ObjModel::deleteLists() {
    if (displayList) glDeleteLists(displayList, 1);
    displayList = 0;
    // Chunk list names are deleted only when chunksBuilt is set.
    if (chunksBuilt) {
        for (uint32_t& list : chunkLists) {
            if (list) glDeleteLists(list, 1);
            list = 0;
        }
    }
    chunksBuilt = false;
}
