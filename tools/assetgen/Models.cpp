// Every model of the game folder, written with its materials and textures.
#include "Models.h"

#include <cstdio>
#include <filesystem>

#include "ModelCatalogue.h"
#include "ModelTextures.h"

// Writes the textures first, then each group's models; a failed write clears ok but the loop goes
// on, so the other models are still written.
bool writeModels(const std::string& root) {
    const std::string folder = root + "/Models";
    // This overload throws on failure rather than returning, so an uncreatable folder ends the run
    // instead of giving false.
    std::filesystem::create_directories(folder);
    bool ok = writeModelTextures(folder);
    // Each entry is a function; calling it builds that group's models.
    for (auto group : {fighterModels, capitalModels, alienModels, sceneryModels, interiorModels, handheldModels})
        for (const Model& model : group()) {
            if (!writeModel(folder, model)) {
                std::fprintf(stderr, "assetgen: could not write model %s\n", model.name.c_str());
                ok = false;
            }
        }
    return ok;
}
