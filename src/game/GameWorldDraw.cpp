// Drawing entry points, one per application mode. The shell has already
// cleared colour and depth and loaded the identity matrix.
#include <GL/glew.h>

#include "game/GameWorld.h"

void GameWorld::drawSplash() {}
void GameWorld::drawTitle() {}
void GameWorld::drawPlayView() {}
void GameWorld::drawMapView() {}
void GameWorld::drawStoryCrawl() {}
void GameWorld::drawBriefing() {}
void GameWorld::drawCreditsCrawl() {}
void GameWorld::drawOverlay() {}
