/*
 * Decides from the platforms' last occlusion answers whether any cockpit screen material could be
 * in view, so the screens can be left unrendered when none is.
 */
#include "interior/InteriorScreens.h"

#include "interior/ShipInterior.h"
#include "render/ObjModel.h"

namespace {

bool showsCockpitScreen(const ObjMesh& model) {
    for (const ObjMaterial& m : model.materials)
        if (m.screen && m.screenNumber >= 1 && m.screenNumber <= 3) return true;
    return false;
}

}  // namespace

bool screensInSight(const ShipInterior& interior) {
    for (const auto& p : interior.platforms)
        if (p->visible && p->visibleSamples > 0 && p->model != nullptr && showsCockpitScreen(*p->model)) return true;
    return false;
}
