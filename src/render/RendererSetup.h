#pragma once
// Fixed GL state set once when the drawing surface is first ready, and the
// default projection used until a drawing entry point sets its own.

void setUpRendererState();

// Viewport and a 45 degree perspective (near 1, far 5000) for a client area
// of width x height pixels; a zero height is treated as one pixel.
void applyDefaultProjection(int width, int height);
