/*
 * LevelEditor turns keyboard and pointer input into edits of the level that the scene is editing.
 * Held keys are kept in keys. In four-view mode, pointer positions are shifted into the
 * perspective quarter. selectAt casts the pick ray and arms a pending press, and hoverAt refreshes
 * the gizmo locks and completes a pending rectangle selection once. dragBy turns motion into gizmo
 * steps and moves the rectangle's corner. run sends each command to the interior or space
 * operation and reports the result as an EditorOutcome.
 */
#include "editor/LevelEditor.h"

#include "editor/EditedObject.h"
#include "editor/InteriorEditing.h"
#include "editor/SpaceEditing.h"
#include "interior/InteriorFile.h"
#include "interior/ShipInterior.h"
#include "space/MissionFile.h"
#include "space/SolarSystem.h"

EditorLevel& EditorScene::level() const {
    // Both levels are returned as their shared EditorLevel base, so the pointer code can work on
    // either one.
    if (editsInterior) return interior;
    return solarSystem;
}

namespace {

void clearLocks(EditorLevel& level) { level.axisLockX = level.axisLockY = level.axisLockZ = level.freeDrag = 0; }

}  // namespace

void LevelEditor::keyDown(int keyCode, bool ctrl) {
    // Shift and Space are recorded even with Ctrl held, so they still take effect during commands.
    if (keyCode == kShiftKey) keys.shift = true;
    if (keyCode == kSpaceKey) keys.space = true;
    if (ctrl) return;  // Ctrl with a letter is a command, not flying
    switch (keyCode) {
        case 'W': keys.forward = true; break;
        case 'S': keys.back = true; break;
        case 'A': keys.left = true; break;
        case 'D': keys.right = true; break;
        case 'Q': keys.down = true; break;
        case 'E': keys.up = true; break;
        default: break;
    }
}

void LevelEditor::keyUp(int keyCode) {
    switch (keyCode) {
        case kShiftKey: keys.shift = false; break;
        case kSpaceKey: keys.space = false; break;
        case 'W': keys.forward = false; break;
        case 'S': keys.back = false; break;
        case 'A': keys.left = false; break;
        case 'D': keys.right = false; break;
        case 'Q': keys.down = false; break;
        case 'E': keys.up = false; break;
        default: break;
    }
}

EditorView LevelEditor::view(const EditorScene& scene) const {
    // In four-view mode the perspective view is half the window's width and height.
    if (scene.fourView) return EditorView(camera, scene.fov, scene.width / 2, scene.height / 2);
    return EditorView(camera, scene.fov, scene.width, scene.height);
}

void LevelEditor::toViewPoint(const EditorScene& scene, int& x, int& y) const {
    if (!scene.fourView) return;
    // The perspective view fills the lower right quarter.
    x -= scene.width / 2;
    y -= scene.height / 2;
}

void LevelEditor::selectAt(const EditorScene& scene, int x, int y) {
    toViewPoint(scene, x, y);
    const EditorView v = view(scene);
    Vector3 start, end;
    v.pickRay(x, y, start, end);
    EditorLevel& level = scene.level();
    // Holding Shift is passed to the pick so that it can add to the selection.
    if (scene.editsInterior) pickAt(scene.interior, start, end, keys.shift);
    else pickAt(scene.solarSystem, start, end, keys.shift);
    // A press on an axis handle starts no rectangle; only freeDrag or no lock lets the press be
    // remembered.
    if (level.axisLockX || level.axisLockY || level.axisLockZ) return;
    // y is flipped to count from the bottom, and the rectangle starts with zero size.
    level.pressPosition = level.dragPosition = {static_cast<float>(x), static_cast<float>(v.height() - y), 0.0f};
    level.pressPending = 1;
}

void LevelEditor::hoverAt(const EditorScene& scene, int x, int y) {
    toViewPoint(scene, x, y);
    const EditorView v = view(scene);
    EditorLevel& level = scene.level();
    clearLocks(level);
    // Handle lengths and locks are only computed while something is selected; otherwise all four
    // locks stay cleared.
    if (level.selected != nullptr || !level.selection.empty()) {
        handleLength = gizmoHandleLength(v.eye(), level.dragOrigin);
        const GizmoLocks locks = gizmoHoverLocks(projectGizmo(v, level.dragOrigin, handleLength),
                                                 static_cast<float>(x), static_cast<float>(v.height() - y));
        level.axisLockX = locks.x;
        level.axisLockY = locks.y;
        level.axisLockZ = locks.z;
        level.freeDrag = locks.free;
    }
    if (!level.pressPending) return;
    level.pressPending = 0;
    // The pending press is taken on the first hover after it. The solar system's rectangle pick
    // takes no Shift flag.
    if (scene.editsInterior) selectInRectangle(scene.interior, v, keys.shift);
    else selectInRectangle(scene.solarSystem, v);
}

void LevelEditor::dragBy(const EditorScene& scene, int dx, int dy, int x, int y) {
    toViewPoint(scene, x, y);
    EditorLevel& level = scene.level();
    // The locks are read back from the level, where hoverAt stored them.
    const GizmoLocks locks{level.axisLockX, level.axisLockY, level.axisLockZ, level.freeDrag};
    const GizmoDragStep step = gizmoDragStep(locks, dx, dy, camera.yaw, scene.onMap);
    if (step.kind != 0) {
        if (scene.editsInterior) {
            dragSelection(scene.interior, step.kind, step.a, step.b, held());
        } else {
            SolarSystem& solar = scene.solarSystem;
            // A ship turns by its frame: the rotate tool's step is read
            // from a rotation cleared before it.
            const EditedKind kind = findEdited(solar, solar.selected).kind;
            const bool turning =
                solar.transformMode == 4 && (kind == EditedKind::Ship || kind == EditedKind::Billboard);
            if (turning) solar.selected->rotation = {};
            dragSelection(solar, step.kind, step.a, step.b, held());
            // Space is passed along to turnSelectedShip.
            if (turning) turnSelectedShip(solar, keys.space);
        }
    }
    // The rectangle corner follows the pointer even when no handle moved anything.
    level.dragPosition = {static_cast<float>(x), static_cast<float>(view(scene).height() - y), 0.0f};
}

void LevelEditor::setTransformMode(const EditorScene& scene, int mode) {
    // Modes outside 1..4 are ignored. Both levels receive the same mode, so switching between them
    // keeps the tool.
    if (mode < 1 || mode > 4) return;
    scene.solarSystem.transformMode = mode;
    scene.interior.transformMode = mode;
}

void LevelEditor::setPickFilter(const EditorScene& scene, int filter) {
    // A filter outside 0..kPickFilterCount-1 leaves the current one in place.
    if (filter >= 0 && filter < kPickFilterCount) scene.level().pickFilter = filter;
}

EditorOutcome LevelEditor::shortcut(const EditorScene& scene, int keyCode, bool ctrl) {
    // The key is recorded first, so a shortcut also updates held-key state such as Shift.
    keyDown(keyCode, ctrl);
    return run(scene, editorCommandFor(keyCode, ctrl));
}

EditorOutcome LevelEditor::run(const EditorScene& scene, EditorCommand command) {
    SolarSystem& solar = scene.solarSystem;
    ShipInterior& interior = scene.interior;
    const bool inside = scene.editsInterior;
    switch (command) {
        case EditorCommand::None: return {};
        // FitBerth is a space command; inside an interior it reports false without running.
        case EditorCommand::FitBerth: return {!inside && fitBerthToHull(solar), ""};
        case EditorCommand::Copy:
            if (!inside) return {};
            copySelection(interior);
            return {true, ""};
        case EditorCommand::Attach: return {!inside && attachSelection(solar) > 0, ""};
        case EditorCommand::SwapAxes:
            if (!inside) return {};
            swapInteriorAxes(interior);
            return {true, ""};
        case EditorCommand::ToggleVisible:
            if (Platform* platform = inside ? interior.selectedPlatform() : nullptr) {
                // Visibility is toggled only for a platform selected inside an interior.
                platform->visible = platform->visible ? 0 : 1;
                return {true, ""};
            }
            return {};
        case EditorCommand::CameraToPlayer:
            // Inside, the camera jumps to bodyPosition. In space it needs a player ship, and
            // without one the command reports false.
            if (inside) camera.position = scene.bodyPosition;
            else if (scene.playerShip != nullptr)
                editorCameraToShip(camera, scene.playerShip->position, scene.playerShip->collisionRadius);
            else return {};
            return {true, ""};
        case EditorCommand::NeutraliseUnarmed:
            if (inside) return {};
            neutraliseUnarmedShips(solar);
            return {true, ""};
        case EditorCommand::Paste:
            if (inside) pasteSelection(interior);
            else pasteSelection(solar);
            return {true, ""};
        case EditorCommand::MarkParent:
            if (inside) return {};
            markParent(solar);
            return {true, ""};
        case EditorCommand::ParentModel:
            if (!inside) return {};
            interior.showParentModel = !interior.showParentModel;
            // A name of two characters or fewer names no model.
            if (interior.showParentModel && interior.parentModel == nullptr && interior.parentModelName.size() > 2)
                interior.parentModel = interior.modelCache.get(interior.parentModelName);
            return {true, ""};
        case EditorCommand::Delete:
            if (inside) return {deleteSelected(interior), ""};
            // Each space delete result is mapped to an outcome; only refusing the player's ship
            // carries a message.
            switch (deleteSelected(solar)) {
                case DeleteOutcome::Deleted: return {true, ""};
                case DeleteOutcome::RefusedPlayerShip: return {false, "The player's ship cannot be deleted"};
                case DeleteOutcome::Nothing: return {};
            }
            return {};
    }
    return {};
}

EditorOutcome LevelEditor::save(const EditorScene& scene, const std::string& path) const {
    const bool written =
        scene.editsInterior ? writeInterior(scene.interior, path) : writeMission(path, scene.solarSystem);
    // The reply states the path both when saving works and when it fails.
    if (written) return {true, "Saved " + path};
    return {false, "Could not save " + path + "; the file there is unchanged"};
}
