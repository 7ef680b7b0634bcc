/*
 * Sets OpenGL state for one OBJ material and sends its triangles in immediate mode: diffuse
 * texture on unit 0, normal map on unit 1, colours, blend mode, sphere mapping, then each face's
 * tangents and corners between beginTriangles and endTriangles. Where a material has no texture or
 * normal map, the renderer's white texture or default normal map is bound instead. The
 * three-argument drawMaterialFaces passes a filter that accepts every face index.
 */
#include "render/MaterialDraw.h"

#include <GL/glew.h>

#include <algorithm>

#include "render/Lighting.h"

namespace {

constexpr float kMaxShininess = 128.0f;  // OpenGL's limit for the specular exponent

}  // namespace

void bindDiffuseTexture(const ObjMaterial& material) {
    // Needs both the flag and a texture handle; either missing binds the white texture, so
    // untextured materials show their plain colours.
    glBindTexture(GL_TEXTURE_2D, material.hasDiffuseTexture && material.diffuseTexture ? *material.diffuseTexture
                                                                                       : rendererState.whiteTexture);
}

void bindNormalMap(const ObjMaterial& material) {
    // Switches to unit 1 only for the bind and back to unit 0, so later binds land on the diffuse
    // unit; the fallback uses the default normal map loaded by initRenderer.
    glActiveTextureARB(GL_TEXTURE1_ARB);
    glBindTexture(GL_TEXTURE_2D, material.hasNormalMap && material.normalMap ? *material.normalMap
                                                                             : *rendererState.defaultNormalMap);
    glActiveTextureARB(GL_TEXTURE0_ARB);
}

void setMaterialColours(const ObjMaterial& material) {
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, material.ambient);
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, material.diffuse);
    glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, material.specular);
    // A shininess of 200 is sent as 128 and a negative one as 0.
    glMaterialf(GL_FRONT_AND_BACK, GL_SHININESS, std::clamp(material.shininess, 0.0f, kMaxShininess));
}

void applyBlendMode(int mode) {
    // Mode 0 leaves blending as it was; it does not switch blending off.
    if (mode == 0) return;
    glEnable(GL_BLEND);
    switch (mode) {
        case 1: glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); break;
        // Modes 1 to 4: alpha blend, colour-keyed blend, additive with alpha, and alpha over
        // inverse source colour.
        case 2: glBlendFunc(GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR); break;
        case 3: glBlendFunc(GL_SRC_ALPHA, GL_ONE); break;
        case 4: glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR); break;
        default: break;  // whatever blend function is current
    }
}

void setSphereMapping(bool on, bool shaderPath) {
    if (on) {
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
        glEnable(GL_TEXTURE_GEN_S);
        glEnable(GL_TEXTURE_GEN_T);
    } else {
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
    }
    // A vertex attribute, so a list that records it stays right when it is
    // drawn without the program (the cockpit screens, the briefing).
    if (shaderPath) setSphereMapSwitch(on);
}

void drawMaterialFaces(const ObjMesh& mesh, const ObjMaterial& material, bool tangents) {
    drawMaterialFaces(mesh, material, tangents, [](int) { return true; });
}

void sendTangents(const ObjFace& face) {
    // These are current attribute values, so they are sent before the face's corners; they are
    // meaningful only when normal mapping is active and the locations were found.
    glVertexAttrib3fARB(static_cast<GLuint>(rendererState.tangent1Location), face.tangent1.x, face.tangent1.y,
                        face.tangent1.z);
    glVertexAttrib3fARB(static_cast<GLuint>(rendererState.tangent2Location), face.tangent2.x, face.tangent2.y,
                        face.tangent2.z);
}

void sendCorners(const ObjMesh& mesh, const ObjFace& face) {
    for (int k = 0; k < 3; ++k) {
        // OBJ indices start at 1, hence the minus one; normal and texture coordinate are set
        // before glVertex, which emits the vertex with them.
        const Vector3& n = mesh.normals[static_cast<size_t>(face.normalIndex[k] - 1)];
        const Vector3& t = mesh.textureCoords[static_cast<size_t>(face.textureIndex[k] - 1)];
        const Vector3& p = mesh.positions[static_cast<size_t>(face.positionIndex[k] - 1)];
        glNormal3f(n.x, n.y, n.z);
        glTexCoord2f(t.x, t.y);
        glVertex3f(p.x, p.y, p.z);
    }
}

// Between these two calls GL accepts only vertex data, so state changes must happen before
// beginTriangles.
void beginTriangles() { glBegin(GL_TRIANGLES); }
void endTriangles() { glEnd(); }
