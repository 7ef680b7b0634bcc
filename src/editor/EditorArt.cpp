/*
 * Loads the editor's models and textures once and frees them again. prepareEditorArt does nothing
 * while loaded is set.
 */
#include "editor/EditorArt.h"

namespace {

std::unique_ptr<ObjModel> compiled(const char* path) {
    auto model = std::make_unique<ObjModel>();
    model->loadAndCompile(path);
    return model;
}

}  // namespace

void prepareEditorArt(EditorArt& art) {
    // Only the flag guards loading, so calling this every frame costs one test after the first.
    if (art.loaded) return;
    art.fireBall = compiled("Models/FireBall.obj");
    art.markerDisk = compiled("Models/marker_disk.obj");
    art.sphere = compiled("Models/unitSphere.obj");
    art.glow = loadTexture("Textures/FireWhite.png");
    art.lightIcon = loadTexture("Textures/fxlighticon.png");
    art.nodeMarker = loadTexture("Textures/missionMarker.png");
    art.bloomGlow = loadTexture("Textures/BigGlow3.bmp");
    art.loaded = true;
}

void releaseEditorArt(EditorArt& art) {
    releaseTexture(art.glow);
    releaseTexture(art.lightIcon);
    releaseTexture(art.nodeMarker);
    releaseTexture(art.bloomGlow);
    // Resetting also clears loaded, so a later prepareEditorArt loads everything again.
    art = {};  // the models release their lists and textures as they go
}
