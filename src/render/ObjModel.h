#pragma once
// A drawable OBJ/MTL model: the mesh data (ObjMesh) plus what lives in
// OpenGL, the material textures, one display list for everything static and
// eight debris chunk lists.
#include <array>
#include <cstdint>
#include <string>

#include "render/ObjMesh.h"
#include "render/Texture.h"

// The lighting path a display list was compiled for: whether it sets the
// shader's switches and whether it sends tangents and binds normal maps.
struct LightingPath {
    bool shader = false;
    bool normalMapping = false;
    bool operator==(const LightingPath&) const = default;
};

class ObjModel : public ObjMesh {
public:
    ObjModel() = default;
    ~ObjModel();
    ObjModel(const ObjModel&) = delete;
    ObjModel& operator=(const ObjModel&) = delete;

    uint32_t displayList = 0;  // the static list; 0 before compiling
    bool released = true;      // holds nothing
    std::array<uint32_t, kDebrisChunks> chunkLists{};
    bool chunksBuilt = false;

    // Reads the OBJ and MTL, loads the material textures (screen materials
    // take screen1..screen4 instead) and computes tangents. Releases what
    // the model held before. False when path cannot be opened.
    bool loadData(const std::string& path, TextureHandle screen1 = {}, TextureHandle screen2 = {},
                  TextureHandle screen3 = {}, TextureHandle screen4 = {});
    // loadData, then compileModel. A path that cannot be opened leaves an
    // empty model with an empty list.
    void loadAndCompile(const std::string& path, TextureHandle screen1 = {}, TextureHandle screen2 = {},
                        TextureHandle screen3 = {}, TextureHandle screen4 = {});
    // Face planes and bounds, debris cells and their display lists.
    void prepareCollision();

    // Builds the static display list for the current lighting path,
    // replacing any earlier one.
    void compileModel();
    // Calls the static list (recompiled first when the lighting path has
    // changed since it was built), then draws and advances the animated
    // materials. The caller sets transform, lighting and the program.
    void draw();
    // Every material's faces with texture and colours only.
    void drawImmediate();
    // Makes handle the diffuse texture of every screen material. The static
    // list keeps the names bound when it was compiled.
    void setScreenTexture(TextureHandle handle);
    // Calls chunk list cell (0..7), when the chunks exist.
    void drawChunk(int cell) const;
    // Every chunk moved by its offset and, when `turn`, turned by its
    // angles (degrees) about its own centre: debris in flight.
    void drawFlyingChunks(const std::array<Vector3, kDebrisChunks>& offsets,
                          const std::array<Vector3, kDebrisChunks>& angles, bool turn) const;

    // Deletes textures (not screen textures) and lists and empties the
    // model; a released model is left alone.
    void release();

private:
    void deleteLists();
    void compileChunks();
    void drawAnimatedMaterials();

    LightingPath compiledPath_;
};
