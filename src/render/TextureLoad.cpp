// Texture upload: the OpenGL half of loadTexture.
#include <GL/glew.h>
#include <GL/glu.h>

#include <filesystem>
#include <system_error>

#include "render/ImageDecode.h"
#include "render/Texture.h"
#include "render/TexturePacking.h"

namespace {

// Linear, and any value not listed, map to GL_LINEAR.
GLint glFilter(TextureFilter filter) {
    switch (filter) {
        case TextureFilter::Nearest: return GL_NEAREST;
        case TextureFilter::LinearMipmapLinear: return GL_LINEAR_MIPMAP_LINEAR;
        case TextureFilter::Linear: break;
    }
    return GL_LINEAR;
}

// A limit of 0 or less, as a failed query leaves it, is taken as no limit.
bool fitsDriver(const PackedTexture& packed) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    return largest <= 0 || (packed.width <= largest && packed.height <= largest);
}

}  // namespace

TextureHandle loadTexture(const std::string& path, TextureMode mode) {
    // Checked before a name is made, so a missing file leaves nothing behind.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return {};

    PackedTexture packed;
    // A failed decode returns before any GL state changes.
    if (!decodeTextureFile(path, packed)) return {};

    // Packed rows have no padding. An RGB row 1 or 2 texels wide is 3 or 6 bytes, which is not a
    // multiple of the default alignment of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!fitsDriver(packed)) return {};

    GLuint name = 0;
    glGenTextures(1, &name);
    if (name == 0) return {};
    glBindTexture(GL_TEXTURE_2D, name);

    // The loop stops after 32 reads, so it ends even if errors keep coming.
    for (int i = 0; i < 32 && glGetError() != GL_NO_ERROR; ++i) {
    }  // earlier errors are not this upload's
    // The internal format is the component count, 3 or 4, matching this client format.
    const GLenum format = packed.components == 4 ? GL_RGBA : GL_RGB;
    glTexImage2D(GL_TEXTURE_2D, 0, packed.components, packed.width, packed.height, 0, format, GL_UNSIGNED_BYTE,
                 packed.pixels.data());
    const TextureSampling sampling = textureSampling(mode);
    // Any error now belongs to this upload, since the error queue was emptied just before it.
    bool uploaded = glGetError() == GL_NO_ERROR;
    if (uploaded && sampling.mipmaps) {
        // gluBuild2DMipmaps returns 0 on success and fills every level, level 0 included.
        uploaded = gluBuild2DMipmaps(GL_TEXTURE_2D, packed.components, packed.width, packed.height, format,
                                     GL_UNSIGNED_BYTE, packed.pixels.data()) == 0;
    }
    // On failure the name is deleted, so no texture is left behind.
    if (!uploaded) {
        glDeleteTextures(1, &name);
        return {};
    }

    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, glFilter(sampling.minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, glFilter(sampling.magFilter));
    // Only the generation mode is set; turning S and T generation on is left to whoever draws.
    if (sampling.sphereMap) {
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return TextureHandle(name);
}

void releaseTexture(TextureHandle& handle) {
    if (!handle) return;
    const GLuint name = handle.name();
    glDeleteTextures(1, &name);
    handle = TextureHandle();
}
