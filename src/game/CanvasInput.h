#pragma once
// The drawing surface's input and tick routing: keys, mouse and gamepad
// become control slots and GameWorld commands, and each tick runs the work
// of the current application mode. Free of any window toolkit.
#include <cstdint>

#include "game/Gamepad.h"
#include "game/KeyCodes.h"

class GameWorld;
class ShellPort;

enum class MouseEventType {
    LeftDown, LeftUp, LeftDoubleClick,
    MiddleDown, MiddleUp, MiddleDoubleClick,
    RightDown, RightUp, RightDoubleClick,
    Motion, Enter, Leave, Wheel,
};

struct MouseEvent {
    MouseEventType type = MouseEventType::Motion;
    int x = 0, y = 0;  // canvas pixels, origin top-left
    bool leftHeld = false, middleHeld = false, rightHeld = false;
    bool ctrl = false;
    float wheelTurns = 0.0f;  // wheel rotation in notches
};

class CanvasInput {
public:
    CanvasInput(GameWorld& world, ShellPort& shell);

    void keyDown(int keyCode, KeyModifiers modifiers);
    void keyUp(int keyCode);
    void mouse(const MouseEvent& event);
    void pollGamepad(const GamepadState& pad);
    // Everything a tick of the canvas timer does except the final repaint
    // request, which the caller makes. `pad` is read only when present.
    void tick(const GamepadState& pad);
    void resize(int width, int height);
    void focusLost();

    int32_t clientWidth = 0, clientHeight = 0;
    int32_t lastMouseX = 0, lastMouseY = 0;
    uint32_t previousButtons = 0;
    int32_t previousPov = kHatCentred;

private:
    void escape();
    void warpToCentre();
    bool mapClicksWanted() const;
    void playKeyDown(int keyCode, KeyModifiers modifiers);
    void editorMouse(const MouseEvent& event);
    void playMouse(const MouseEvent& event);

    GameWorld& world_;
    ShellPort& shell_;
};
