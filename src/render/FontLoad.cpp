// Font loading: the OpenGL half (the file itself is read by GlfFile).
#include <GL/glew.h>

#include <fstream>

#include "render/BitmapFont.h"
#include "render/GlfFile.h"

namespace {

// Uploads the image as a luminance-alpha texture with linear filtering and no mipmaps, clamped at
// the edges. Returns whether GL reported no error after these calls.
bool upload(const GlfData& data, GLuint name) {
    // Drains up to 32 stale errors; the bound stops the loop if errors never clear.
    for (int i = 0; i < 32 && glGetError() != GL_NO_ERROR; ++i) {
    }  // earlier errors are not this upload's
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);

    // Rows of two-byte pixels are not 4-byte aligned for odd widths.
    GLint alignment = 4;
    // The caller's unpack alignment is saved here and restored after the upload.
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, data.textureWidth, data.textureHeight, 0, GL_LUMINANCE_ALPHA,
                 GL_UNSIGNED_BYTE, data.image.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    return glGetError() == GL_NO_ERROR;
}

}  // namespace

void releaseFont(BitmapFont& font) {
    if (font.textureName != 0) {
        const GLuint name = font.textureName;
        glDeleteTextures(1, &name);
    }
    // Resetting to a default BitmapFont zeroes textureName and empties glyphs, so loaded() is
    // false.
    font = BitmapFont{};
}

int loadFont(BitmapFont& font, std::istream& in) {
    // The old font is released before reading, so a failed load leaves the font empty rather than
    // as it was.
    releaseFont(font);
    GlfData data;
    if (!readGlf(in, data)) return 0;

    GLuint name = 0;
    glGenTextures(1, &name);
    if (name == 0) return 0;
    if (!upload(data, name)) {
        // The new name is deleted on a failed upload, so no texture is left behind.
        glDeleteTextures(1, &name);
        return 0;
    }
    // Committed only once everything has succeeded.
    font.textureName = name;
    font.textureWidth = data.textureWidth;
    font.textureHeight = data.textureHeight;
    font.firstChar = data.firstChar;
    font.lastChar = data.lastChar;
    font.glyphs = std::move(data.glyphs);
    return 1;
}

int loadFont(BitmapFont& font, const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        // A file that cannot be opened also empties the font, as a failed read would.
        releaseFont(font);
        return 0;
    }
    return loadFont(font, file);
}
