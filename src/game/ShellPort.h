#pragma once
// What the game asks of the window shell: pointer, timers, window, editor
// panels and the server connection. The wx shell implements it; tests use a
// recording fake, so the routing tables run without a window.

class ShellPort {
public:
    virtual ~ShellPort() = default;

    // Pointer, through the display counter (visible while it is not negative).
    virtual void showPointer() = 0;
    virtual void hidePointer() = 0;
    // Moves the pointer to canvas pixel (x, y), origin top-left.
    virtual void warpPointer(int x, int y) = 0;
    virtual bool canvasHasFocus() const = 0;
    // The physical left button now, not as an event reported it.
    virtual bool leftButtonDown() const = 0;

    virtual void stopTickTimer() = 0;
    virtual void restartTickTimer() = 0;  // with the period it had

    // False until the drawing surface can take GL calls (the window is shown).
    virtual bool makeGlCurrent() = 0;
    virtual void setUpRenderer() = 0;  // one-time fixed GL state and lights
    virtual void resizeView() = 0;     // as on a size event
    virtual void showFullScreen(bool on) = 0;
    virtual void createGamepads() = 0;
    virtual void repaint() = 0;

    virtual void showEditor() = 0;
    virtual void hideEditor() = 0;
    virtual void refreshPropertyPanel() = 0;
    virtual void openSelectionFilterPopup() = 0;

    // Stores the window size, writes the settings and ends the program.
    virtual void quitGame() = 0;

    virtual bool connected() const = 0;
    virtual void sendText(const char* text, int type) = 0;
};
