// Any bytes as an OBJ model and its material library: the text before the
// first line "%%MTL%%" is the model, the text after it the library, which
// answers for every "mtllib" name. The reader promises indices valid for
// its arrays whatever it is given; that is checked here, and the face data
// computed after a load is run over the result.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "render/ObjMesh.h"

namespace {

constexpr std::string_view kMtlSeparator = "\n%%MTL%%\n";

bool inRange(int index, size_t count) { return index >= 1 && static_cast<size_t>(index) <= count; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t split = input.find(kMtlSeparator);
    const std::string obj(input.substr(0, split));
    const std::string mtl(split == std::string_view::npos ? std::string_view() : input.substr(split + kMtlSeparator.size()));

    std::istringstream in(obj);
    ObjMesh mesh;
    mesh.readObj(in, "Models/", [&](const std::string&) -> std::unique_ptr<std::istream> {
        return std::make_unique<std::istringstream>(mtl);
    });
    for (const ObjFace& f : mesh.faces) {
        for (int k = 0; k < 3; ++k) {
            if (!inRange(f.positionIndex[k], mesh.positions.size()) ||
                !inRange(f.textureIndex[k], mesh.textureCoords.size()) ||
                !inRange(f.normalIndex[k], mesh.normals.size()))
                std::abort();
        }
    }
    for (const ObjMaterial& m : mesh.materials)
        for (const FaceRange& r : m.faceRanges)
            if (r.start < 0 || r.start > r.end || r.end > mesh.faceCount()) std::abort();
    mesh.computeTangents();
    mesh.computePlanes();
    (void)hasUsableTriangle(mesh);
    return 0;
}
