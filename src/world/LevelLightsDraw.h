#pragma once
// Puts a level's placed lights on OpenGL lights 1..7 for the current view.
#include "math/Vector3.h"

class EditorLevel;

// Chooses the nearest lights along the view and applies them; call after
// the camera is set. Positions are given minus relativeTo.
void applyPlacedLights(EditorLevel& level, const Vector3& eye, const Vector3& viewDirection, bool sunInUse,
                       const Vector3& relativeTo = {});
// Applies the lights the level chose last (chooseNearestLights), changing
// nothing in the level: for views that choose in the frame step.
void applyChosenLights(const EditorLevel& level, bool sunInUse, const Vector3& relativeTo = {});
