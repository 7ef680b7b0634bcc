/*
 * Declares the canvas the game draws into: an OpenGL window of the toolkit that also implements
 * ShellPort, through which game code asks for pointer, focus, timer, GL context, full-screen,
 * gamepad, editor and quit actions. Window events reach the private handlers through the event
 * table, and a timer with id kTickTimerId drives onTick every kTickMilliseconds. shutdown has to
 * run before the window is destroyed so that no tick arrives afterwards. The canvas owns its GL
 * context, up to two joysticks and an optional trace file, and each is released when the canvas
 * is.
 */
#pragma once
#include <cstdio>
#include <memory>

#include <GL/glew.h>  // before any GL header the toolkit pulls in

#include <wx/glcanvas.h>
#include <wx/timer.h>

#include "game/CanvasInput.h"
#include "game/ShellPort.h"
#include "platform/PointerCounter.h"

class MyFrame;
class wxJoystick;

class GLCanvas : public wxGLCanvas, public ShellPort {
public:
    static constexpr int kTickTimerId = 1;
    // With 30 ms between ticks the game gets about 33 ticks a second (1000 / 30).
    static constexpr int kTickMilliseconds = 30;

    explicit GLCanvas(MyFrame* owner);
    ~GLCanvas() override;

    // Stops the timer before the window goes away.
    void shutdown();

    // ShellPort
    void showPointer() override;
    void hidePointer() override;
    void warpPointer(int x, int y) override;
    bool canvasHasFocus() const override;
    bool leftButtonDown() const override;
    void stopTickTimer() override;
    void restartTickTimer() override;
    bool makeGlCurrent() override;
    void setUpRenderer() override;
    void resizeView() override;
    void showFullScreen(bool on) override;
    void createGamepads() override;
    void repaint() override;
    void showEditor() override;
    void hideEditor() override;
    void refreshPropertyPanel() override;
    void openSelectionFilterPopup() override;
    void quitGame() override;
    bool connected() const override;
    void sendText(const char* text, int type) override;

    wxTimer tickTimer;
    MyFrame* frame;
    CanvasInput input;
    std::unique_ptr<wxJoystick> gamepad, secondGamepad;

private:
    void onTick(wxTimerEvent& event);
    void onPaint(wxPaintEvent& event);
    void onSize(wxSizeEvent& event);
    void onEraseBackground(wxEraseEvent& event);
    void onSetFocus(wxFocusEvent& event);
    void onKillFocus(wxFocusEvent& event);
    void onMouse(wxMouseEvent& event);
    void onKeyDown(wxKeyEvent& event);
    void onKeyUp(wxKeyEvent& event);

    GamepadState readGamepad() const;

    // Owned by the canvas, so the context is deleted together with the canvas.
    std::unique_ptr<wxGLContext> context_;
    // Where the player is, line by line, when the environment asks for it.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> trace_{nullptr, &std::fclose};
    bool glewReady_ = false;
    PointerCounter pointer_;

    wxDECLARE_EVENT_TABLE();
};
