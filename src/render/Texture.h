#pragma once
// Image files turned into OpenGL textures. Every call decodes the file again
// and makes a new texture: there is no cache, owners keep what they load and
// release it themselves.
#include <cstdint>
#include <string>

// A texture name, or none (name 0) when the file was missing or could not be
// decoded. A plain value: copying it copies the name, not the texture.
class TextureHandle {
public:
    TextureHandle() = default;
    explicit TextureHandle(uint32_t name) : name_(name) {}

    explicit operator bool() const { return name_ != 0; }
    // The name to bind; 0 for a null handle, so owners that bind without
    // testing simply draw untextured.
    uint32_t operator*() const { return name_; }
    uint32_t name() const { return name_; }

private:
    uint32_t name_ = 0;
};

// Filtering and mipmapping. Any value outside the list behaves like `linear`.
enum class TextureMode : int {
    linear = 0,     // no mipmaps, linear filters
    mipmapped = 1,  // mipmaps, linear-mipmap-linear / linear
    nearest = 2,    // no mipmaps, nearest filters
    sphereMap = 3,  // as mipmapped, and S/T texture generation set to sphere mapping
};

// Loads an image file (PNG, JPEG, BMP, detected by content) relative to the
// working directory. On success the new texture is left bound to the 2D
// target, and the unpack alignment is 1 from then on. A missing file, a
// folder, an image that cannot be decoded or one too large for the driver
// give a null handle and leave no texture behind.
TextureHandle loadTexture(const std::string& path, TextureMode mode);
inline TextureHandle loadTexture(const std::string& path) { return loadTexture(path, TextureMode::mipmapped); }

// Deletes the texture and clears the handle. A null handle is ignored.
void releaseTexture(TextureHandle& handle);
