#pragma once
// The play frame's camera as the targeting scan sees it: the projection of
// CameraProjection, with ships hiding one another. Where the card answers
// occlusion queries a ship shows by its last answer; otherwise (queries
// switched off or missing, or a run with no graphics) by the sight line
// against the other ships' spheres.
#include "space/CameraProjection.h"

class SolarSystem;

class SceneTargetView : public CameraProjection {
public:
    SceneTargetView(const CameraProjection& projection, const SolarSystem& level, const Ship& player, bool useQueries)
        : CameraProjection(projection), level_(level), player_(player), useQueries_(useQueries) {}
    bool shipVisible(const Ship& ship, const Vector3& window) const override;

private:
    const SolarSystem& level_;
    const Ship& player_;
    bool useQueries_;
};
