#pragma once
// The one look shared by every point and box without a model of its own:
// a glowing fire ball, a disk pulsing around it and, where a volume
// matters, a translucent box whose texture scrolls. The caller sets the
// colour and the owner's transform; the pulse and the scroll come from the
// level, which advances them once per frame step.
#include "math/Vector3.h"

struct EditorArt;

struct MarkerLook {
    const EditorArt* art = nullptr;
    float pulse = 1.0f;   // the level's markerPulse
    float scroll = 0.0f;  // the level's markerScroll
};

// The scale of the disk of a marker of size: exactly the pulse at size 0.02.
float markerDiskScale(float size, float pulse);

// The fire ball and the pulsing disk at position.
void drawMarker(const MarkerLook& look, const Vector3& position, float size);
// drawMarker, then the box position + boxMin .. position + boxMax, unlit
// and blended; blending is left on and lighting as it was.
void drawMarkerBox(const MarkerLook& look, const Vector3& position, float size, const Vector3& boxMin,
                   const Vector3& boxMax);
// The box alone with the glow bound; blending and lighting untouched.
void drawScrollingBox(const MarkerLook& look, const Vector3& position, const Vector3& boxMin, const Vector3& boxMax);
