#pragma once
// One view of the edited level as the editor draws it: the perspective
// view, or one of the wire views of the four-view layout, which draw the
// same level without texture and lighting.
#include "math/Vector3.h"

struct EditorArt;
struct InteriorDrawState;

struct EditorPass {
    const EditorArt* art = nullptr;
    bool wire = false;          // an orthographic wire view
    bool onMap = false;         // the campaign map: no parent highlight, no ship markers
    Vector3 eye;                // the perspective view's eye
    // The interior's enemy art (death flash, bubble); may be null.
    const InteriorDrawState* interiorArt = nullptr;
};
