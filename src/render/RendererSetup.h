#pragma once
// Fixed GL state set once when the drawing surface is first ready, and the
// default projection used until a drawing entry point sets its own.

void setUpRendererState();

// Viewport and a 45 degree perspective (near 1, far 5000) for a client area
// of width x height pixels; a zero height is treated as one pixel.
void applyDefaultProjection(int width, int height);

// Perspective projection for a W x H view (height clamped to one pixel),
// modelview reset to identity.
void setPerspective(float fovDegrees, int width, int height, float zNear, float zFar);

// Pixel-aligned orthographic projection, 0..W by 0..H with y up, modelview
// reset to identity.
void setOrthographic(int width, int height);
