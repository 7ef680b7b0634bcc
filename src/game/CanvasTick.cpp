// One tick of the canvas timer: the work of the current application mode,
// then (once resources are loaded) the gamepad, the world's tick, the
// property panel and the galaxy travel check.
#include "game/CanvasInput.h"
#include "game/GameWorld.h"
#include "game/ShellPort.h"

CanvasInput::CanvasInput(GameWorld& world, ShellPort& shell) : world_(world), shell_(shell) { world_.shell = &shell_; }

void CanvasInput::tick(const GamepadState& pad) {
    switch (*world_.appMode) {
        case Startup:
            // GL calls must wait until the surface is on screen.
            if (!shell_.makeGlCurrent()) return;
            shell_.stopTickTimer();
            shell_.resizeView();
            shell_.setUpRenderer();
            world_.prepareStage(0);
            *world_.appMode = Loading;
            shell_.createGamepads();
            shell_.restartTickTimer();
            break;
        case Loading:
            shell_.stopTickTimer();
            world_.loadResources(nullptr, world_.appMode);
            world_.prepareStage(1);
            *world_.appMode = TitleMenu;
            shell_.showFullScreen(world_.fullscreen != 0);
            shell_.restartTickTimer();
            break;
        case Playing:
            if (!world_.menuOpen && !world_.editorActive && shell_.canvasHasFocus() &&
                (world_.campaign.missionEndCountdown < 1 || world_.mpJoined) && world_.pointer.MouseMode == MouseLook)
                warpToCentre();
            world_.updateActors();
            break;
        case MissionMap:
            world_.updateMapCamera();
            break;
        default:
            break;
    }

    if (world_.resourcesReady) {
        if (pad.present) pollGamepad(pad);
        world_.tick();
        if (world_.editedLevelSelectionChanged()) shell_.refreshPropertyPanel();
        if (world_.pointer.MouseMode >= GalaxyMapSmall) world_.galaxyTravelCheck();
    }
}

void CanvasInput::resize(int width, int height) {
    clientWidth = width;
    clientHeight = height;
    world_.setViewport(width, height);
}
