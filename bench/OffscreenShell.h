#pragma once
// The window shell's part in a run without a window: the drawing surface is
// an off-screen context of a fixed size that is always current; there is no
// pointer, focus, timer, gamepad, editor panel or server.
#include "game/CanvasInput.h"
#include "game/ShellPort.h"
#include "render/RendererSetup.h"

class OffscreenShell : public ShellPort {
public:
    OffscreenShell(int width, int height) : width_(width), height_(height) {}
    // The routing whose size a resize sets, as the canvas's own does.
    void attach(CanvasInput& input) { input_ = &input; }

    void showPointer() override {}
    void hidePointer() override {}
    void warpPointer(int, int) override {}
    bool canvasHasFocus() const override { return false; }
    bool leftButtonDown() const override { return false; }
    void stopTickTimer() override {}
    void restartTickTimer() override {}
    bool makeGlCurrent() override { return true; }
    void setUpRenderer() override { setUpRendererState(); }
    void resizeView() override {
        if (input_ != nullptr) input_->resize(width_, height_);
        applyDefaultProjection(width_, height_);
    }
    void showFullScreen(bool) override {}
    void createGamepads() override {}
    void repaint() override {}
    void showEditor() override {}
    void hideEditor() override {}
    void refreshPropertyPanel() override {}
    void openSelectionFilterPopup() override {}
    void quitGame() override {}
    bool connected() const override { return false; }
    void sendText(const char*, int) override {}

private:
    int width_, height_;
    CanvasInput* input_ = nullptr;
};
