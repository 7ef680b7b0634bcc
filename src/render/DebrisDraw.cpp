// One display list per debris cell, drawn by the explosion of a ship.
#include <GL/glew.h>

#include "render/Lighting.h"
#include "render/MaterialDraw.h"
#include "render/ObjModel.h"

void ObjModel::compileChunks() {
    if (chunksBuilt) {
        for (uint32_t& list : chunkLists) {
            if (list) glDeleteLists(list, 1);
            list = 0;
        }
        chunksBuilt = false;
    }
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
            if (m.sphereMapped) setSphereMapping(false, path.shader);
        }
        glEndList();
    }
    chunksBuilt = true;
}
