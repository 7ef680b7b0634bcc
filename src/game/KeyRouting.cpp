// Keyboard routing: the editor's shortcuts, the first pass (Backspace,
// Enter, Escape, Insert), text entry while the menu or chat has the keyboard,
// then the play keys. Key up always clears the slot its key set.
#include "config/ProcessSettings.h"
#include "game/CanvasInput.h"
#include "game/GameWorld.h"
#include "game/ShellPort.h"

namespace {

// keyDown and keyUp both pick the arrow's pitch slot through these, so the slot cleared on release
// matches the one set, provided invertY has not changed in between.
int pitchSlotForUp() { return processSettings.invertY ? SlotPitchUp : SlotPitchDown; }
int pitchSlotForDown() { return processSettings.invertY ? SlotPitchDown : SlotPitchUp; }

// The letter keys that hold a flight slot.
int letterSlot(int keyCode) {
    // Any other key returns -1, which callers take as not a flight key.
    switch (keyCode) {
        case 'W': return SlotAccelerate;
        case 'S': return SlotDecelerate;
        case 'A': return SlotStrafeLeft;
        case 'D': return SlotStrafeRight;
        case 'Q': return SlotRollLeft;
        case 'E': return SlotRollRight;
        default: return -1;
    }
}

bool isCrawl(int mode) { return mode == StoryCrawl || mode == CreditsCrawl; }

// The intro level (Ctrl+K) and the editor (F1) would replace or edit the
// server's system under the other players.
constexpr const char* kRefusedWhileConnected = "Not available while connected to a server";

}  // namespace

// Stores the client-area centre as the last mouse position and moves the pointer there.
void CanvasInput::warpToCentre() {
    lastMouseX = clientWidth / 2;
    lastMouseY = clientHeight / 2;
    shell_.warpPointer(lastMouseX, lastMouseY);
}

// In a crawl, Escape skips to the mission map. Otherwise the pointer is hidden if a galaxy map was
// showing, and toggleMenu's result decides the rest: opening refreshes the single-player entries
// and shows the pointer, closing hides it.
void CanvasInput::escape() {
    if (isCrawl(*world_.appMode)) {
        world_.enterMissionMap();
        return;
    }
    if (world_.pointer.MouseMode >= GalaxyMapSmall) shell_.hidePointer();
    if (world_.toggleMenu()) {
        world_.refreshSinglePlayerMenu();
        shell_.showPointer();
    } else {
        shell_.hidePointer();
    }
}

void CanvasInput::keyDown(int keyCode, KeyModifiers modifiers) {
    // Numpad Enter is folded into Enter so it follows every Enter path below.
    if (keyCode == KeyNumpadEnter) keyCode = KeyEnter;

    // While the editor is active, every key stops in this block. Plain F1 leaves the editor, T
    // toggles four views and F10 grants; every other key, including the Ctrl forms of those three,
    // goes to editorShortcut.
    if (world_.editorActive) {
        if (keyCode == KeyF1 && !modifiers.ctrl) {
            shell_.hideEditor();
            shell_.hidePointer();
            world_.editorActive = false;
            world_.editor.releaseKeys();  // their key-ups now go to play
            // The window is repainted and the view resized once the editor panel is hidden.
            shell_.repaint();
            shell_.resizeView();
            return;
        }
        if (keyCode == 'T' && !modifiers.ctrl) {
            world_.fourViews = !world_.fourViews;
            shell_.resizeView();
            return;
        }
        if (keyCode == KeyF10 && !modifiers.ctrl) {
            world_.developmentGrant();
            return;
        }
        world_.editorShortcut(keyCode, modifiers.ctrl);
        return;
    }

    // At a terminal, Backspace, Enter and the arrows send terminal commands 5, 4 and 0..3 instead
    // of their usual roles.
    const bool atTerminal = world_.player.activity == AtTerminal;
    switch (keyCode) {
        case KeyBackspace:
            if (atTerminal) world_.terminalCommand(5);
            else world_.eraseCharacter();
            break;
        // Enter checks, in order: terminal, crawl, open menu, then the chat toggle anywhere but
        // the title menu.
        case KeyEnter:
            if (atTerminal) {
                world_.terminalCommand(4);
            } else if (isCrawl(*world_.appMode)) {
                world_.enterMissionMap();
            } else if (world_.menuOpen) {
                world_.activateHighlightedMenuEntry();
            } else if (*world_.appMode != TitleMenu) {
                // Chat goes to the server only; offline the line just closes.
                if (world_.chat.active && shell_.connected()) shell_.sendText(world_.chat.text.text().c_str(), 1);
                // The line is sent before toggleChat, while chat is still active.
                world_.toggleChat();
            }
            break;
        case KeyEscape:
            escape();
            break;
        case KeyInsert:
            world_.CameraMode = static_cast<uint8_t>((world_.CameraMode + 1) % 3);
            break;
        case KeyF3:  // the frame-time figure, in every mode
            world_.frameClock.shown = !world_.frameClock.shown;
            break;
        default:
            break;
    }

    // Keys from the first pass also reach this point. While chat or the menu has the keyboard,
    // each key is passed on as typed text and play keys are skipped; otherwise the key goes on to
    // playKeyDown.
    if (world_.chat.active || world_.menuOpen) {
        world_.typeCharacter(keyCode, modifiers.shift);
        return;
    }
    playKeyDown(keyCode, modifiers);
}

void CanvasInput::playKeyDown(int keyCode, KeyModifiers modifiers) {
    const bool atTerminal = world_.player.activity == AtTerminal;
    // Letter slots are checked first, so W, A, S, D, Q and E never reach the switch.
    const int slot = letterSlot(keyCode);
    if (slot >= 0) {
        world_.setControl(slot, true);
        return;
    }
    switch (keyCode) {
        case KeySpace:
            // Space skips a crawl or starts play from a briefing, and in every mode it holds the
            // laser slot until key-up.
            if (isCrawl(*world_.appMode)) world_.enterMissionMap();
            else if (*world_.appMode == MissionBriefing) *world_.appMode = Playing;
            world_.setControl(SlotFireLaser, true);
            break;
        // Control holds both the gun and missile slots until its key-up.
        case KeyControl:
            world_.setControl(SlotFireGun, true);
            world_.setControl(SlotFireMissile, true);
            break;
        case KeyLeft:
            if (atTerminal) world_.terminalCommand(0);
            else world_.setControl(SlotTurnLeft, true);
            break;
        case KeyRight:
            if (atTerminal) world_.terminalCommand(1);
            else world_.setControl(SlotTurnRight, true);
            break;
        case KeyUp:
            if (atTerminal) world_.terminalCommand(2);
            else world_.setControl(pitchSlotForUp(), true);
            break;
        case KeyDown:
            if (atTerminal) world_.terminalCommand(3);
            else world_.setControl(pitchSlotForDown(), true);
            break;
        case KeyTab:
            // Tab warps the pointer to the centre before switching piloting, as the gamepad's Back
            // button does.
            warpToCentre();
            world_.switchPiloting();
            break;
        case KeyShift:
            world_.action();
            break;
        case '1':
            world_.selectShipWeapon(0, 3, false);
            world_.selectHandWeapon(1);
            break;
        case '2':
            world_.selectShipWeapon(1, 4, false);
            world_.selectHandWeapon(2);
            break;
        case '3':
            world_.toggleMissilesArmed();
            world_.selectHandWeapon(3);
            break;
        case 'F':
            world_.toggleLight();
            break;
        case 'I':
            world_.pointer.MouseMode = world_.pointer.MouseMode == ItemView ? MouseLook : ItemView;
            break;
        // Without Ctrl, K does nothing.
        case 'K':
            // The server owns the level while connected: no local level replaces it.
            if (modifiers.ctrl && shell_.connected()) {
                world_.addMessage(kRefusedWhileConnected);
            } else if (modifiers.ctrl) {
                world_.loadIntroIntoPlay();
                // The tick timer restarts after the intro level loads.
                shell_.restartTickTimer();
                *world_.appMode = Playing;
            }
            break;
        // M steps from the small map to the large map to mouse look. Opening the small map from
        // any other mode needs a connection, and shows the pointer.
        case 'M':
            if (world_.pointer.MouseMode == GalaxyMapSmall) {
                world_.pointer.MouseMode = GalaxyMapLarge;
            } else if (world_.pointer.MouseMode == GalaxyMapLarge) {
                world_.pointer.MouseMode = MouseLook;
                shell_.hidePointer();
            } else if (shell_.connected()) {
                world_.pointer.MouseMode = GalaxyMapSmall;
                shell_.showPointer();
            }
            break;
        case 'T':
            world_.nextTarget();
            break;
        case KeyF1:
            if (shell_.connected()) {
                world_.addMessage(kRefusedWhileConnected);
                break;
            }
            shell_.showEditor();
            shell_.showPointer();
            world_.editorActive = true;
            world_.editor.releaseKeys();
            shell_.repaint();
            shell_.resizeView();
            break;
        case KeyF2:
            world_.pointer.MouseMode = world_.pointer.MouseMode == ScoreView ? MouseLook : ScoreView;
            break;
        case KeyNumLock:
            world_.cycleMouseType();
            break;
        default:
            break;
    }
}

// While the editor is active, key-ups go only to it. Otherwise only the slot keys are released,
// with no terminal check, so an arrow released at a terminal still clears its turn or pitch slot.
void CanvasInput::keyUp(int keyCode) {
    if (world_.editorActive) {
        world_.editorKeyUp(keyCode);
        return;
    }
    const int slot = letterSlot(keyCode);
    if (slot >= 0) {
        world_.setControl(slot, false);
        return;
    }
    switch (keyCode) {
        case KeySpace: world_.setControl(SlotFireLaser, false); break;
        case KeyControl:
            world_.setControl(SlotFireGun, false);
            world_.setControl(SlotFireMissile, false);
            break;
        case KeyLeft: world_.setControl(SlotTurnLeft, false); break;
        case KeyRight: world_.setControl(SlotTurnRight, false); break;
        case KeyUp: world_.setControl(pitchSlotForUp(), false); break;
        case KeyDown: world_.setControl(pitchSlotForDown(), false); break;
        default: break;
    }
}

void CanvasInput::focusLost() {
    // No key-up arrives for keys held while the focus leaves; without this a
    // held key (accelerate, fire) would stay down until pressed again.
    world_.player.controls.clearAll();
    // The editor's held keys are dropped as well, for the same reason.
    world_.editor.releaseKeys();
}
