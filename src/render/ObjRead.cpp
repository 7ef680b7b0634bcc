// Reading an OBJ file and its MTL material library into an ObjMesh.
//
// One pass over each file into growing arrays: nothing is sized from an
// earlier count, so a line that is counted one way and stored another can
// never overrun anything. Indices are checked against the final counts.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string_view>

#include "config/LineReader.h"
#include "config/LineScan.h"
#include "render/MtlTextureLine.h"
#include "render/ObjFaceLine.h"
#include "render/ObjMesh.h"
#include "render/ObjText.h"

using objtext::normaliseSeparators;
using objtext::word;

namespace {

constexpr float kAmbientLimit = 1.5f;  // "Ka" components are limited to this
// Lines are read whole, however long (a face of many corners easily passes
// any fixed buffer), but names keep the lengths the format has always had.
constexpr size_t kMaterialNameLimit = 254;
constexpr size_t kLibraryNameLimit = 255;

void readWhole(std::istream& in, std::string& out) {
    out.clear();
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) out.append(buffer, static_cast<size_t>(in.gcount()));
}

bool readWholeFile(const std::string& path, std::string& out) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    out.clear();
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        if (size > 0) out.reserve(static_cast<size_t>(size));
        std::fseek(file, 0, SEEK_SET);
    }
    char buffer[1 << 16];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) out.append(buffer, got);
    const bool ok = std::ferror(file) == 0;
    std::fclose(file);
    return ok;
}

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// "%s %f %f %f" after the first word: fields that do not parse stay 0;
// values that are not finite are rejected as 0 too.
Vector3 readVector(std::string_view rest) {
    Vector3 v;
    for (int i = 0; i < 3; ++i) {
        float value = 0.0f;
        const FloatField n = scanFloatField(rest, value);
        if (n == FloatField::Missing) break;
        if (n == FloatField::Finite) v[i] = value;
    }
    return v;
}

// "%s %f %f": a coordinate written as QNAN, or not finite in any other
// way, stands for (1, 1).
Vector3 readTextureCoord(std::string_view line, std::string_view rest) {
    if (contains(line, "QNAN")) return {1.0f, 1.0f, 0.0f};
    Vector3 v;
    for (int i = 0; i < 2; ++i) {
        float value = 0.0f;
        const FloatField n = scanFloatField(rest, value);
        if (n == FloatField::Missing) break;
        if (n == FloatField::NotFinite) return {1.0f, 1.0f, 0.0f};
        v[i] = value;
    }
    return v;
}

// A polygon becomes a fan of triangles around its first corner.
void addFaces(const std::vector<ObjCorner>& corners, std::vector<ObjFace>& faces) {
    for (size_t i = 1; i + 1 < corners.size(); ++i) {
        const ObjCorner* fan[3] = {&corners[0], &corners[i], &corners[i + 1]};
        ObjFace face;
        for (int k = 0; k < 3; ++k) {
            face.positionIndex[k] = fan[k]->position;
            face.textureIndex[k] = fan[k]->texture;
            face.normalIndex[k] = fan[k]->normal;
        }
        faces.push_back(face);
    }
}

int clampIndex(int index, int count) { return std::clamp(index, 1, count); }

// A name after its key word: the rest of the line, since names written by
// modelling tools may contain spaces.
std::string_view restName(std::string_view rest) {
    skipBlanks(rest);
    return trimEnd(rest.substr(0, kMaterialNameLimit));
}

// The name of a "usemtl" line (indented or not): the key at the start,
// then the name.
std::string_view usemtlName(std::string_view line) {
    constexpr std::string_view key = "usemtl";
    if (line.substr(0, key.size()) != key) return {};
    line.remove_prefix(key.size());
    return restName(line);
}

// The file names of an "mtllib" line: several may follow one key, and a
// space inside a name is written "\ ".
std::vector<std::string> libraryNames(std::string_view rest) {
    std::vector<std::string> names;
    std::string name;
    for (size_t i = 0; i < rest.size(); ++i) {
        const char c = rest[i];
        if (c == '\\' && i + 1 < rest.size() && isBlank(rest[i + 1])) {
            name += rest[++i];
        } else if (isBlank(c)) {
            if (!name.empty()) names.push_back(std::move(name));
            name.clear();
        } else {
            name += c;
        }
    }
    if (!name.empty()) names.push_back(std::move(name));
    for (std::string& n : names)
        if (n.size() > kLibraryNameLimit) n.resize(kLibraryNameLimit);
    return names;
}

struct MaterialSwitch {
    int faceCount;
    std::string_view name;
};

struct ObjNotes {
    std::vector<std::string> usedNames;
    std::vector<MaterialSwitch> switches;
};

bool nameIsUsed(std::string_view name, const std::vector<std::string>& used) {
    for (const std::string& u : used)
        if (contains(name, u)) return true;
    return false;
}

void readColour(std::string_view rest, float colour[4], float limit) {
    for (int i = 0; i < 3; ++i) {
        float value = 0.0f;
        const FloatField n = scanFloatField(rest, value);
        if (n != FloatField::Finite) break;
        colour[i] = std::min(value, limit);
    }
}

class MtlReader {
public:
    MtlReader(ObjMesh& mesh, const std::string& folder, const std::vector<std::string>& used)
        : mesh_(mesh), folder_(folder), used_(used) {}

    void line(std::string_view line) {
        // Keys may be indented; the fixed-form keys read from the key on.
        skipBlanks(line);
        std::string_view rest = line;
        const std::string_view key = word(rest);
        if (key.empty()) return;
        ObjMaterial* m = current_ < 0 ? nullptr : &mesh_.materials[static_cast<size_t>(current_)];
        if (contains(key, "newmtl")) {
            startMaterial(line);
        } else if (contains(key, "use_alpha")) {
            if (m) mesh_.alphaTested = mesh_.hasSpecialMaterials = true;
        } else if (contains(key, "use_sphereMap")) {
            if (m) {
                m->sphereMapped = true;
                mesh_.hasSpecialMaterials = true;
            }
        } else if (contains(key, "textureTranslateDelay:")) {
            int delay = 0;
            // A negative delay steps every frame, as 0 does.
            if (scanKeyInt(line, "textureTranslateDelay: ", delay)) mesh_.animationDelay = std::max(delay, 0);
        } else if (contains(key, "textureTranslate_S:")) {
            animationKey(line, "textureTranslate_S: ", m ? &m->translateSpeed[0] : nullptr, m);
        } else if (contains(key, "textureTranslate_T:")) {
            animationKey(line, "textureTranslate_T: ", m ? &m->translateSpeed[1] : nullptr, m);
        } else if (contains(key, "textureRotate:")) {
            animationKey(line, "textureRotate: ", m ? &m->rotationSpeed : nullptr, m);
        } else if (contains(key, "use_blend:")) {
            if (m) blend(line, *m);
        } else if (contains(key, "map_Kd")) {
            if (m) diffuseMap(rest, *m);
        } else if (contains(key, "map_Kn")) {
            if (m) normalMap(rest, *m);
        } else if (key == "Ka") {
            if (m) readColour(rest, m->ambient, kAmbientLimit);
        } else if (key == "Kd") {
            if (m) readColour(rest, m->diffuse, 1e30f);
        } else if (key == "Ks") {
            if (m) readColour(rest, m->specular, 1e30f);
        }
        if (key == "Ns" && m) {
            float value = 0.0f;
            if (scanFloatField(rest, value) == FloatField::Finite) m->shininess = value;
        }
    }

private:
    void startMaterial(std::string_view line) {
        current_ = -1;
        constexpr std::string_view prefix = "newmtl";
        if (line.substr(0, prefix.size()) != prefix) return;
        line.remove_prefix(prefix.size());
        const std::string_view name = restName(line);
        if (name.empty() || !nameIsUsed(name, used_)) return;
        ObjMaterial material;
        material.name = std::string(name);
        mesh_.materials.push_back(std::move(material));
        current_ = static_cast<int>(mesh_.materials.size()) - 1;
    }

    // The animation keys mark the model even outside a used material.
    void animationKey(std::string_view line, std::string_view prefix, float* field, ObjMaterial* m) {
        mesh_.hasSpecialMaterials = mesh_.hasAnimatedTextures = true;
        if (!m) return;
        m->animated = true;
        float value = 0.0f;
        if (scanKeyFloat(line, prefix, value)) *field = value;
    }

    void blend(std::string_view line, ObjMaterial& m) {
        mesh_.hasSpecialMaterials = true;
        std::string_view rest = line;
        if (scanLiteral(rest, "use_blend: ")) {
            int mode = 0;
            if (scanInt(rest, mode)) {
                m.blendMode = mode;
                float alpha = 0.0f;
                if (scanFloat(rest, alpha)) m.blendAlpha = alpha;
            }
        }
        if (m.blendMode != 2) m.ambient[3] = m.diffuse[3] = m.blendAlpha;
    }

    void diffuseMap(std::string_view rest, ObjMaterial& m) {
        m.textureScale[0] = m.textureScale[1] = 1.0f;
        const MtlTextureLine texture = readTextureLine(rest);
        // Only the scale of all the options counts; one that is not
        // positive would divide by zero or mirror.
        if (texture.scaled && texture.scale[0] > 0.0f && texture.scale[1] > 0.0f) {
            m.textureScale[0] = 1.0f / texture.scale[0];
            m.textureScale[1] = 1.0f / texture.scale[1];
        }
        const std::string_view fileName = texture.fileName;
        if (fileName.empty()) return;

        m.hasDiffuseTexture = true;
        const std::string name = normaliseSeparators(fileName);
        m.diffuseTexturePath = folder_ + name;
        constexpr std::string_view screenKey = "panelScreen";
        if (contains(name, screenKey)) {
            m.screen = true;
            int number = 0;
            if (name.compare(0, screenKey.size(), screenKey) == 0) {
                std::string_view digits = std::string_view(name).substr(screenKey.size());
                if (!scanInt(digits, number)) number = 0;
            }
            m.screenNumber = number >= 1 && number <= 3 ? number : 4;
            return;
        }
        // Sphere mapping only counts when its key came before this one.
        m.diffuseTextureMode = m.sphereMapped ? TextureMode::sphereMap : TextureMode::mipmapped;
    }

    void normalMap(std::string_view rest, ObjMaterial& m) {
        const std::string_view fileName = readTextureLine(rest).fileName;
        if (fileName.empty()) return;
        m.hasNormalMap = true;
        m.normalMapPath = folder_ + normaliseSeparators(fileName);
    }

    ObjMesh& mesh_;
    const std::string& folder_;
    const std::vector<std::string>& used_;
    int current_ = -1;
};

// Faces outside every material range are not drawn; a model whose faces
// no material claims at all (no "usemtl", or none that matches) gets a plain
// grey material so it still shows.
void addDefaultMaterial(ObjMesh& mesh) {
    if (mesh.faces.empty()) return;
    for (const ObjMaterial& m : mesh.materials)
        if (!m.faceRanges.empty()) return;
    ObjMaterial material;
    material.name = "default";
    for (int i = 0; i < 3; ++i) {
        material.ambient[i] = 0.2f;
        material.diffuse[i] = 0.8f;
    }
    material.faceRanges.push_back({0, mesh.faceCount()});
    mesh.materials.push_back(std::move(material));
}

void resolveRanges(ObjMesh& mesh, const std::vector<MaterialSwitch>& switches) {
    int current = -1;
    for (const MaterialSwitch& s : switches) {
        int found = -1;
        // A bare "usemtl" names nothing (an empty name would match any material).
        for (int i = 0; i < mesh.materialCount() && !s.name.empty(); ++i) {
            if (contains(mesh.materials[static_cast<size_t>(i)].name, s.name)) {
                found = i;
                break;
            }
        }
        if (current >= 0) mesh.materials[static_cast<size_t>(current)].faceRanges.back().end = s.faceCount;
        // An unknown name keeps the current material, whose range the next
        // close then stretches over the faces that follow.
        if (found >= 0) {
            mesh.materials[static_cast<size_t>(found)].faceRanges.push_back({s.faceCount, s.faceCount});
            current = found;
        }
    }
    if (current >= 0) mesh.materials[static_cast<size_t>(current)].faceRanges.back().end = mesh.faceCount();
}

// Every index into 1..count (0 and negative become 1, past the end the last
// entry). Corners that give no texture coordinate or no normal, and kinds
// with no entries at all, get stand-ins so nothing reads outside an array:
// one shared (0, 0) texture coordinate, and the face's flat normal.
void settleIndices(ObjMesh& mesh) {
    if (mesh.positions.empty()) {
        mesh.faces.clear();
        for (ObjMaterial& m : mesh.materials) m.faceRanges.clear();
        return;
    }
    const bool flatNormals = mesh.normals.empty();
    const int positions = mesh.positionCount();
    const int normals = static_cast<int>(mesh.normals.size());
    // Indices past the end still mean the last coordinate of the file.
    const int fileCoords = static_cast<int>(mesh.textureCoords.size());
    bool needStandIn = fileCoords == 0 && !mesh.faces.empty();
    for (const ObjFace& f : mesh.faces)
        for (int k = 0; k < 3; ++k) needStandIn = needStandIn || f.textureIndex[k] == kNoObjIndex;
    int standInCoord = 0;  // 1-based, once added
    if (needStandIn) {
        mesh.textureCoords.emplace_back();
        standInCoord = static_cast<int>(mesh.textureCoords.size());
    }
    const int coords = std::max(fileCoords, 1);
    for (ObjFace& f : mesh.faces) {
        bool needsFlatNormal = flatNormals;
        for (int k = 0; k < 3; ++k) {
            f.positionIndex[k] = clampIndex(f.positionIndex[k], positions);
            f.textureIndex[k] = f.textureIndex[k] == kNoObjIndex ? standInCoord : clampIndex(f.textureIndex[k], coords);
            if (f.normalIndex[k] == kNoObjIndex) needsFlatNormal = true;
            else f.normalIndex[k] = clampIndex(f.normalIndex[k], std::max(normals, 1));
        }
        if (needsFlatNormal) {
            const Vector3& p0 = mesh.corner(f, 0);
            mesh.normals.push_back(normalised(cross(mesh.corner(f, 1) - p0, mesh.corner(f, 2) - p0)));
            const int index = static_cast<int>(mesh.normals.size());
            for (int k = 0; k < 3; ++k)
                if (flatNormals || f.normalIndex[k] == kNoObjIndex) f.normalIndex[k] = index;
        }
    }
}

// Each coordinate is scaled once per material that uses it, however many
// of that material's faces share it.
void applyTextureScales(ObjMesh& mesh) {
    std::vector<int> scaledBy(mesh.textureCoords.size(), -1);
    for (int mi = 0; mi < mesh.materialCount(); ++mi) {
        const ObjMaterial& m = mesh.materials[static_cast<size_t>(mi)];
        if (m.textureScale[0] == 1.0f && m.textureScale[1] == 1.0f) continue;
        for (const FaceRange& r : m.faceRanges) {
            for (int fi = std::max(r.start, 0); fi < std::min(r.end, mesh.faceCount()); ++fi) {
                for (int k = 0; k < 3; ++k) {
                    const size_t t = static_cast<size_t>(mesh.faces[static_cast<size_t>(fi)].textureIndex[k] - 1);
                    if (scaledBy[t] == mi) continue;
                    scaledBy[t] = mi;
                    mesh.textureCoords[t].x *= m.textureScale[0];
                    mesh.textureCoords[t].y *= m.textureScale[1];
                }
            }
        }
    }
}

void readMtl(ObjMesh& mesh, std::string_view text, const std::string& folder, const std::vector<std::string>& used) {
    MtlReader reader(mesh, folder, used);
    LineReader lines(text, kWholeLines);
    for (std::string_view line; lines.next(line);) reader.line(line);
}

}  // namespace

std::string objFolder(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

namespace {

void readObjText(ObjMesh& mesh, std::string_view text, const std::string& folder, const MtlOpener& openMtl) {
    ObjNotes notes;
    std::vector<ObjCorner> corners;
    auto& positions = mesh.positions;
    auto& textureCoords = mesh.textureCoords;
    auto& normals = mesh.normals;
    auto& faces = mesh.faces;
    LineReader lines(text, kWholeLines);
    for (std::string_view line; lines.next(line);) {
        std::string_view rest = line;
        skipBlanks(rest);
        if (rest.empty()) continue;
        // The common lines first, by their first characters.
        if (rest[0] == 'v') {
            if (rest.size() == 1 || isBlank(rest[1])) {
                positions.push_back(readVector(rest.substr(1)));
                continue;
            }
            if (rest.size() == 2 || (rest.size() > 2 && isBlank(rest[2]))) {
                if (rest[1] == 't') {
                    textureCoords.push_back(readTextureCoord(line, rest.substr(2)));
                    continue;
                }
                if (rest[1] == 'n') {
                    normals.push_back(readVector(rest.substr(2)));
                    continue;
                }
            }
        }
        if (rest[0] == 'f' && (rest.size() == 1 || isBlank(rest[1]))) {
            const ObjEntryCounts before{static_cast<int>(positions.size()), static_cast<int>(textureCoords.size()),
                                        static_cast<int>(normals.size())};
            readFaceCorners(rest.substr(1), before, corners);
            addFaces(corners, faces);
            continue;
        }
        const std::string_view trimmed = rest;
        if (contains(trimmed, "usemtl")) {
            const std::string_view name = usemtlName(trimmed);
            if (!name.empty()) notes.usedNames.emplace_back(name);
        }
        const std::string_view key = word(rest);
        if (key == "usemtl") {
            notes.switches.push_back({mesh.faceCount(), usemtlName(trimmed)});
        } else if (contains(key, "mtllib")) {
            for (std::string& name : libraryNames(rest)) mesh.materialLibraries.push_back(std::move(name));
        }
    }

    // The material libraries, looked up beside the OBJ, each read once.
    std::vector<std::string> read;
    for (const std::string& library : mesh.materialLibraries) {
        const std::string path = folder + normaliseSeparators(library);
        if (!openMtl || std::find(read.begin(), read.end(), path) != read.end()) continue;
        read.push_back(path);
        if (std::unique_ptr<std::istream> mtl = openMtl(path)) {
            std::string mtlText;
            readWhole(*mtl, mtlText);
            readMtl(mesh, mtlText, folder, notes.usedNames);
        }
    }
    resolveRanges(mesh, notes.switches);
    addDefaultMaterial(mesh);
    settleIndices(mesh);
    applyTextureScales(mesh);
}

}  // namespace

void ObjMesh::readObj(std::istream& obj, const std::string& folder, const MtlOpener& openMtl) {
    clearData();
    std::string text;
    readWhole(obj, text);
    readObjText(*this, text, folder, openMtl);
}

bool ObjMesh::readObjFile(const std::string& path) {
    clearData();
    std::string text;
    if (!readWholeFile(path, text)) return false;
    readObjText(*this, text, objFolder(path), [](const std::string& mtlPath) -> std::unique_ptr<std::istream> {
        auto file = std::make_unique<std::ifstream>(mtlPath, std::ios::binary);
        if (!file->is_open()) return nullptr;
        return file;
    });
    // Such a model loads but is invisible and can never be hit: say so once,
    // or nobody finds out why.
    if (!hasUsableTriangle(*this)) std::fprintf(stderr, "[WARNING] \"%s\" has no usable triangle\n", path.c_str());
    return true;
}

bool hasUsableTriangle(const ObjMesh& mesh) {
    for (const ObjFace& f : mesh.faces) {
        const Vector3& p0 = mesh.corner(f, 0);
        const Vector3 area = cross(mesh.corner(f, 1) - p0, mesh.corner(f, 2) - p0);
        if (dot(area, area) > 0.0f) return true;
    }
    return false;
}
