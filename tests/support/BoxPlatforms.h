#pragma once
// Platforms built in a test: boxes cut from one closed unit cube, each
// placed at its centre so that its mesh lies in its own frame as an
// interior's platforms do.
#include <memory>

#include "interior/BodyCollision.h"
#include "math/Vector3.h"

class ObjModel;

// A closed unit cube centred on the origin; each platform scales it.
std::unique_ptr<ObjModel> unitCubeModel();

// Appends a platform filling lo..hi, made of cube; a ladder when asked.
Platform& addBoxPlatform(PlatformList& platforms, ObjModel& cube, const Vector3& lo, const Vector3& hi,
                         bool ladder = false);
