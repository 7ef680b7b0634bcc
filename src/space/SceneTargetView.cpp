/*
 * Answers ship visibility from occlusion queries or a sight-line test.
 */
#include "space/SceneTargetView.h"

#include "space/ShipVisibility.h"

bool SceneTargetView::shipVisible(const Ship& ship, const Vector3&) const {
    return useQueries_ ? seenByOcclusionQuery(ship) : sightLineClear(level_, player_, ship, eye());
}
