/*
 * Chooses between textured and plain drawing by whether the handle holds a name.
 */
#include "render/TextureBind.h"

#include <GL/glew.h>

void bindTextureOrPlain(const TextureHandle& texture) {
    if (texture) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, *texture);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
}
