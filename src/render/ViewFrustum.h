#pragma once
// Whether a sphere can show at all in the current view: a cheap test that
// lets off-screen objects skip work whose answer is known to be nothing.
#include "math/Vector3.h"

// mvp: projection times modelview, column-major as OpenGL keeps it. True
// when the sphere reaches inside all six clip planes (a sphere that only
// touches a corner region may still pass: the test is conservative).
bool sphereInsideFrustum(const float mvp[16], const Vector3& centre, float radius);

// The same with the current GL projection and modelview matrices.
bool sphereInCurrentView(const Vector3& centre, float radius);
