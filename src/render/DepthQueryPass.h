#pragma once
// The state of a pass that only renews occlusion queries over a finished
// depth buffer: unlit, untextured, unblended, and a hair in front of the
// depth already there, so an object counts against its own lit drawing.

#include "math/Vector3.h"

// Saves the GL state it changes; endDepthQueryPass puts it back.
void beginDepthQueryPass();
void endDepthQueryPass();

// The box lo..hi moved by `at`, six quads: all a hidden object costs while
// it stays hidden.
void drawStandInBox(const Vector3& at, const Vector3& lo, const Vector3& hi);
