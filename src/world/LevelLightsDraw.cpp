/*
 * Copies every placed light of a level into a plain LightSource list and passes it to
 * applyLevelLights, along with pointers into that list for the lights the level chose as nearest.
 * applyPlacedLights runs the level's nearest-light choice first; applyChosenLights reuses the last
 * choice and leaves the level unchanged.
 */
#include "world/LevelLightsDraw.h"

#include <vector>

#include "render/Lighting.h"
#include "world/EditorLevel.h"

void applyPlacedLights(EditorLevel& level, const Vector3& eye, const Vector3& viewDirection, bool sunInUse,
                       const Vector3& relativeTo) {
    level.chooseNearestLights(eye, viewDirection);
    applyChosenLights(level, sunInUse, relativeTo);
}

void applyChosenLights(const EditorLevel& level, bool sunInUse, const Vector3& relativeTo) {
    std::vector<LightSource> sources;
    sources.reserve(level.lights.size());
    for (const auto& light : level.lights)
        sources.push_back({light->position, light->colour, light->radius, light->baseRadius});
    std::vector<const LightSource*> nearest;
    for (Light* chosen : level.nearestLights) {
        const LightSource* source = nullptr;
        for (size_t i = 0; i < level.lights.size(); ++i)
            if (level.lights[i].get() == chosen) source = &sources[i];
        nearest.push_back(source);
    }
    applyLevelLights(sources, nearest, sunInUse, relativeTo);
}
