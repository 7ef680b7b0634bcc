// One display list per debris cell, drawn by the explosion of a ship.
#include <GL/glew.h>

#include "render/Lighting.h"
#include "render/MaterialDraw.h"
#include "render/ObjModel.h"

// Compiles one display list per debris cell, holding only the faces faceChunk assigns to that
// cell, material by material. A second call deletes the old lists first. A cell whose list cannot
// be generated stays 0 and gets no drawing.
void ObjModel::compileChunks() {
    if (chunksBuilt) {
        for (uint32_t& list : chunkLists) {
            if (list) glDeleteLists(list, 1);
            list = 0;
        }
        chunksBuilt = false;
    }
    // The lighting path is baked into the lists, so the lists match only the path current at
    // compile time.
    const LightingPath path = currentLightingPath();
    for (int cell = 0; cell < kDebrisChunks; ++cell) {
        const GLuint list = glGenLists(1);
        chunkLists[static_cast<size_t>(cell)] = list;
        if (!list) continue;
        glNewList(list, GL_COMPILE);
        const auto inCell = [&](int face) { return faceChunk[static_cast<size_t>(face)] == cell; };
        for (const ObjMaterial& m : materials) {
            bool any = false;
            for (const FaceRange& r : m.faceRanges)
                for (int f = r.start; f < r.end && f < faceCount() && !any; ++f) any = f >= 0 && inCell(f);
            if (!any) continue;
            bindDiffuseTexture(m);
            if (path.normalMapping) bindNormalMap(m);
            if (m.sphereMapped) setSphereMapping(true, path.shader);
            setMaterialColours(m);
            drawMaterialFaces(*this, m, path.normalMapping, inCell);
            // Sphere mapping is switched off inside the list so it does not carry into the next
            // material.
            if (m.sphereMapped) setSphereMapping(false, path.shader);
        }
        glEndList();
    }
    chunksBuilt = true;
}

// Draws every chunk moved by its offset. With turn set, each chunk also turns about its own centre
// by translate, rotate z then y then x, and translate back.
void ObjModel::drawFlyingChunks(const std::array<Vector3, kDebrisChunks>& offsets,
                                const std::array<Vector3, kDebrisChunks>& angles, bool turn) const {
    for (int i = 0; i < kDebrisChunks; ++i) {
        const size_t c = static_cast<size_t>(i);
        const Vector3& offset = offsets[c];
        const Vector3& centre = chunkCentres[c];
        // Push and pop keep one chunk's transform from reaching the next.
        glPushMatrix();
        glTranslatef(offset.x, offset.y, offset.z);
        if (turn) {
            glTranslatef(centre.x, centre.y, centre.z);
            glRotatef(angles[c].z, 0, 0, 1);
            glRotatef(angles[c].y, 0, 1, 0);
            glRotatef(angles[c].x, 1, 0, 0);
            glTranslatef(-centre.x, -centre.y, -centre.z);
        }
        drawChunk(i);
        glPopMatrix();
    }
}
