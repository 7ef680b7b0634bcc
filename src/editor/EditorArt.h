#pragma once
// The pictures and models the editor views draw with: the marker look (fire
// ball, pulsing disk, glow), the light icon, the mission-node sprite, the
// trigger sphere and the bloom glow. Loaded once a GL context exists, in
// the frame step, so the views themselves read no files.
#include <memory>

#include "render/ObjModel.h"
#include "render/Texture.h"

struct EditorArt {
    std::unique_ptr<ObjModel> fireBall;    // "Models/FireBall.obj"
    std::unique_ptr<ObjModel> markerDisk;  // "Models/marker_disk.obj"
    std::unique_ptr<ObjModel> sphere;      // "Models/unitSphere.obj", the triggers
    TextureHandle glow;       // "Textures/FireWhite.png", the markers
    TextureHandle lightIcon;  // "Textures/fxlighticon.png"
    TextureHandle nodeMarker; // "Textures/missionMarker.png"
    TextureHandle bloomGlow;  // "Textures/BigGlow3.bmp", the interior's blooms
    bool loaded = false;
};

// Loads everything once (GL context current); later calls do nothing.
void prepareEditorArt(EditorArt& art);
// Deletes the textures and models while their context is still current.
void releaseEditorArt(EditorArt& art);
