// The editor view's frame step: everything its drawing would otherwise
// have to change, done once before the views are drawn.
#include <cmath>

#include "editor/LevelEditor.h"
#include "interior/Enemy.h"
#include "interior/ShipInterior.h"
#include "space/SolarSystem.h"

namespace editor_frame_step {

constexpr float kSelectionPhaseStep = 0.1f;
constexpr float kFullTurn = 6.2831853f;

// Markers keep their world place as home, so a pick finds them where they show.
void placeShipMarkers(SolarSystem& level) {
    for (const auto& ship : level.ships)
        for (auto* list : {&ship->berths, &ship->guns, &ship->exhausts})
            for (LevelMarker& marker : *list) marker.homePosition = ship->localToWorld(marker.offset);
}

// Planets are edited where they were placed, not where their orbit has
// taken them.
void planetsAtHome(SolarSystem& level) {
    for (const auto& planet : level.planets) {
        planet->position = planet->homePosition;
        planet->orbitAngle = std::atan2(planet->homePosition.x, planet->homePosition.z);
    }
}

// Enemies stand at home while edited; their guns' marks follow them.
void enemiesAtHome(ShipInterior& interior) {
    for (const auto& enemy : interior.enemies) {
        enemy->position = enemy->homePosition;
        for (auto* list : {&enemy->guns, &enemy->exhausts})
            for (const auto& mount : *list) mount->homePosition = enemy->position + enemy->toWorld(mount->offset);
    }
}

}  // namespace editor_frame_step

void LevelEditor::frameStep(const EditorScene& scene) {
    using namespace editor_frame_step;
    EditorLevel& level = scene.level();
    level.selectionPhase += kSelectionPhaseStep;
    if (level.selectionPhase > kFullTurn) level.selectionPhase -= kFullTurn;
    level.advanceMarkers();
    if (scene.editsInterior) {
        enemiesAtHome(scene.interior);
    } else {
        if (!scene.onMap) placeShipMarkers(scene.solarSystem);
        planetsAtHome(scene.solarSystem);
    }
    const EditorView v = view(scene);
    level.chooseNearestLights(v.eye(), v.forward());
    // The gizmo the hover will test is the one drawn.
    handleLength = gizmoHandleLength(v.eye(), level.dragOrigin);
    const GizmoScreen g = projectGizmo(v, level.dragOrigin, handleLength);
    level.gizmoHandleLength = handleLength;
    level.gizmoCentre = g.centre;
    level.gizmoXEnd = g.xEnd;
    level.gizmoYEnd = g.yEnd;
    level.gizmoZEnd = g.zEnd;
}
