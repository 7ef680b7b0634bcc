#pragma once
// Where the on-foot overlay's pieces go, in window pixels from the bottom
// left: the bars live in a frame 650 pixels high scaled to the window, the
// prompts in rows near the bottom, a little left of the centre.
struct PixelBox {
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
};

inline constexpr float kBarFrameHeight = 650.0f;

// A bar filled to fraction (clamped to 0..1), grown upwards from its foot.
PixelBox healthBarBox(int height, float fraction);
PixelBox shieldBarBox(int height, float fraction);
// The pen of a prompt row given as its height at depth 10 (-3.1, -3.5, -4),
// for text of textHeight pixels: the rows keep their order and the lowest
// stays on screen.
float promptRowY(int height, float fovDegrees, float rowAtDepth10, float textHeight);
float promptX(int width, int height, float fovDegrees);
// Half the size of the cross-hair's arms in pixels.
float crossHairHalfSize(int height, float fovDegrees);
