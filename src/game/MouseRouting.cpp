// Mouse routing: the menu, the editor, or play (mouse look, or the pointer
// over the score, item and galaxy views). Every event ends by remembering
// its position.
#include "game/CanvasInput.h"
#include "game/GameWorld.h"
#include "game/ShellPort.h"

// Map clicks pass while on the map, during the briefing, or while the mission-end panel counts
// down, that last case only when the shell is not connected.
bool CanvasInput::mapClicksWanted() const {
    return world_.player.activity == OnMap || *world_.appMode == MissionBriefing ||
           (world_.campaign.missionEndCountdown > 0 && !shell_.connected());
}

void CanvasInput::mouse(const MouseEvent& event) {
    // The title screen or an open menu takes every event, so neither the editor nor play sees the
    // mouse while a menu is up.
    if (*world_.appMode == TitleMenu || world_.menuOpen) {
        world_.menuPointer(event.x, event.y, event.type == MouseEventType::LeftDown);
        int itemId = 0;
        float value = 0.0f;
        // A quick click may be reported with the button already up.
        const bool pressing = event.leftHeld || event.type == MouseEventType::LeftDown;
        if (pressing && world_.pressedSlider(itemId, value)) world_.applySlider(itemId, value);
    } else if (world_.editorActive) {
        editorMouse(event);
    } else {
        playMouse(event);
    }
    // These are stored only after routing, so every handler above still sees the previous event's
    // position and takes its deltas from it.
    lastMouseX = event.x;
    lastMouseY = event.y;
}

void CanvasInput::editorMouse(const MouseEvent& event) {
    if (event.type == MouseEventType::Wheel) {
        world_.editorZoom(0.5f * event.wheelTurns);
    } else if (event.type == MouseEventType::Motion && (event.leftHeld || event.middleHeld || event.rightHeld)) {
        if (event.rightHeld) {
            // Right drag orbits at 0.02 per pixel: moving 50 pixels left gives 0.02 × 50 = 1.0 on
            // the first axis.
            world_.editorOrbit(0.02f * static_cast<float>(lastMouseX - event.x),
                               0.02f * static_cast<float>(lastMouseY - event.y));
        } else if (event.leftHeld) {
            world_.editorDragBy(lastMouseX - event.x, lastMouseY - event.y, lastMouseX, lastMouseY);
            shell_.refreshPropertyPanel();
        }
    } else if (event.leftHeld || event.type == MouseEventType::LeftDoubleClick) {
        // Selection and hover use the remembered position, which for a click is the previous
        // event's point rather than this one.
        world_.editorSelectAt(lastMouseX, lastMouseY);
    } else {
        world_.editorHoverAt(lastMouseX, lastMouseY);
    }
    if (event.type == MouseEventType::RightDown && event.ctrl) shell_.openSelectionFilterPopup();
}

void CanvasInput::playMouse(const MouseEvent& event) {
    // Without mouse look, or with no ship, the mouse acts as a pointer over the views and uses the
    // event's own position.
    if (world_.pointer.MouseMode != MouseLook || !world_.playerHasShip()) {
        world_.editorHoverAt(event.x, event.y);
        if (event.leftHeld) world_.editorDragBy(lastMouseX - event.x, lastMouseY - event.y, lastMouseX, lastMouseY);
        if (event.type == MouseEventType::RightDown && world_.galaxyPickAndTravel(event.x, event.y))
            world_.pointer.GamepadIdle = 2;
        if (event.type == MouseEventType::RightDoubleClick) world_.pointer.VirtualCursor = {0, 0};
    } else {
        // Look takes the movement since the previous event, so it relies on mouse() storing the
        // position after each event.
        world_.mouseLook(static_cast<float>(lastMouseX - event.x), static_cast<float>(lastMouseY - event.y));
        switch (event.type) {
            case MouseEventType::LeftDown:
            case MouseEventType::LeftDoubleClick:
                // A press fires the gun on foot and the laser otherwise; release clears both,
                // since the activity may change while the button is held.
                world_.setControl(world_.player.activity == OnFoot ? SlotFireGun : SlotFireLaser, true);
                break;
            case MouseEventType::LeftUp:
                world_.setControl(SlotFireGun, false);
                world_.setControl(SlotFireLaser, false);
                break;
            case MouseEventType::MiddleDown: world_.setControl(SlotFireMissile, true); break;
            case MouseEventType::MiddleUp: world_.setControl(SlotFireMissile, false); break;
            case MouseEventType::RightDown: world_.pointer.zoomHeld = true; break;
            // Releasing the right button ends the zoom and also resets the HUD lock counter.
            case MouseEventType::RightUp:
                world_.pointer.zoomHeld = false;
                world_.resetHudLockCounter();
                break;
            default: break;
        }
    }
    // The event's own position: the remembered one is still the previous event's.
    if (mapClicksWanted()) world_.mapClick(event.x, event.y, event.type == MouseEventType::LeftDown);
}
