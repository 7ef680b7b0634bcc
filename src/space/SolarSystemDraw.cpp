// Drawing the level's ships.
#include "render/ObjModel.h"
#include "space/SolarSystem.h"

void SolarSystem::drawShips() {
    // The flame, loaded with the first ship, is looked up once and shared.
    ObjModel* flame = modelCache.find(kExhaustModel);
    for (const auto& ship : ships) ship->draw(flame);
}
