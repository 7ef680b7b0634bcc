// Drawing the level's ships.
#include "render/ObjModel.h"
#include "world/SolarSystem.h"

void SolarSystem::drawShips() {
    // The exhaust model is looked up once and passed to every ship.
    ObjModel* flame = modelCache.get("Models/exhaust.obj");
    for (const auto& ship : ships) ship->draw(flame);
}
