#include "editor/ModelImport.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <vector>

#include "interior/ShipInterior.h"
#include "platform/AtomicFile.h"
#include "render/MtlTextureLine.h"
#include "render/ObjMesh.h"

namespace model_import {

namespace fs = std::filesystem;

constexpr const char* kModelsFolder = "Models/";

std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name read from a file must stay inside the folder it is read from:
// no absolute path, no drive, no step up.
bool staysInside(const std::string& name) {
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    if (name.size() > 1 && name[1] == ':') return false;
    std::string part;
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '/' || name[i] == '\\') {
            if (part == "..") return false;
            part.clear();
        } else {
            part += name[i];
        }
    }
    return true;
}

std::optional<std::string> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What goes with the model: its material files (the one of its own name,
// and every "mtllib" it names) and their textures, as names relative to
// the model's folder.
struct Companions {
    std::vector<std::string> files;
    std::string refused;  // the first name that leaves the folder
};

void addOnce(std::vector<std::string>& list, const std::string& name) {
    for (const std::string& n : list)
        if (n == name) return;
    list.push_back(name);
}

Companions companionsOf(const std::string& folder, const std::string& fileName, const ObjMesh& mesh) {
    Companions out;
    std::vector<std::string> libraries;
    // The material file of the model's own name: the part from the first
    // "." of the file name becomes ".mtl".
    libraries.push_back(fileName.substr(0, fileName.find('.')) + ".mtl");
    for (const std::string& library : mesh.materialLibraries) addOnce(libraries, library);
    for (const std::string& library : libraries) {
        if (!staysInside(library)) {
            if (out.refused.empty()) out.refused = library;
            continue;
        }
        std::ifstream in(folder + library);
        if (!in) continue;  // a model may do without
        addOnce(out.files, library);
        std::string line;
        while (std::getline(in, line)) {
            for (const char* key : {"map_Kd", "map_Kn"}) {
                const size_t at = line.find(key);
                if (at == std::string::npos) continue;
                const std::string name(readTextureLine(std::string_view(line).substr(at + 6)).fileName);
                if (name.empty()) continue;
                if (!staysInside(name)) {
                    if (out.refused.empty()) out.refused = name;
                } else {
                    addOnce(out.files, name);
                }
            }
        }
    }
    return out;
}

// Copies source to destination, replacing it whole; a missing source is
// skipped (a texture the model can show without).
bool copyWhole(const std::string& source, const std::string& destination, bool required) {
    const std::optional<std::string> bytes = readBytes(source);
    if (!bytes) return !required;
    std::error_code ignored;
    fs::create_directories(fs::path(destination).parent_path(), ignored);
    return writeFileAtomically(destination, *bytes);
}

// A file of the same name already in Models/ with other bytes: an import
// must not replace a model or texture that levels already use.
bool clashes(const std::string& source, const std::string& destination) {
    if (!fs::exists(destination)) return false;
    const std::optional<std::string> ours = readBytes(source), theirs = readBytes(destination);
    return ours && theirs != ours;
}

bool inModelsFolder(const std::string& path) {
    return path.find("Models/") != std::string::npos || path.find("Models\\") != std::string::npos;
}

}  // namespace model_import

ModelImport importModel(ShipInterior& interior, const std::string& path) {
    using namespace model_import;
    ModelImport result;
    const std::string fileName = baseName(path);
    ObjMesh mesh;
    if (fileName.empty() || !mesh.readObjFile(path)) {
        result.message = "Cannot read the model " + path;
        return result;
    }
    if (!hasUsableTriangle(mesh)) {
        result.message = "The model " + path + " has no usable triangle";
        return result;
    }
    const std::string modelName = kModelsFolder + fileName;
    if (!inModelsFolder(path)) {
        const std::string folder = objFolder(path);
        const Companions companions = companionsOf(folder, fileName, mesh);
        if (!companions.refused.empty()) {
            result.message = "The model " + fileName + " names \"" + companions.refused +
                             "\", outside its folder; nothing was imported";
            return result;
        }
        std::string clash = clashes(path, modelName) ? fileName : std::string();
        for (const std::string& name : companions.files)
            if (clash.empty() && clashes(folder + name, kModelsFolder + name)) clash = name;
        if (!clash.empty()) {
            result.message = std::string("A different ") + kModelsFolder + clash + " is already there; rename the model to import it";
            return result;
        }
        if (!copyWhole(path, modelName, true)) {
            result.message = "Cannot copy " + path + " into " + kModelsFolder;
            return result;
        }
        for (const std::string& name : companions.files)
            if (!copyWhole(folder + name, kModelsFolder + name, false))
                result.message = "Cannot copy " + name + " into " + kModelsFolder;
    }
    // A model already in the table is placed again.
    for (int i = 0; i < interior.modelCount; ++i) {
        const std::string& name = interior.modelNames[static_cast<size_t>(i)];
        if (!name.empty() && modelName.find(name) != std::string::npos) {
            result.placed = interior.addPlatform(i + 1, {1, 1, 1}, {}) != nullptr;
            return result;
        }
    }
    if (interior.modelCount >= ShipInterior::kModelSlots) {
        result.message = "The interior already has " + std::to_string(ShipInterior::kModelSlots) + " models";
        return result;
    }
    const int slot = interior.modelCount;
    if (interior.loadTableModel(slot, modelName, {}) == nullptr) {
        result.message = "Cannot load " + modelName;
        return result;
    }
    interior.modelNames[static_cast<size_t>(slot)] = modelName;
    interior.modelCount = slot + 1;
    result.newModel = true;
    result.placed = interior.addPlatform(slot + 1, {1, 1, 1}, {}) != nullptr;
    return result;
}
