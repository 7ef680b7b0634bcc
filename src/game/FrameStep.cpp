// What changes once per drawn frame, in one place: the shell runs it just
// before it paints, and a run without a window calls it where a frame
// would be drawn, so both advance the game alike.
#include "game/CampaignMap.h"
#include "game/GameWorld.h"
#include "game/PlayScene.h"
#include "interior/ShopShips.h"
#include "space/SceneryDraw.h"

namespace {

constexpr int kStoryCrawlFrames = 2050;
constexpr int kCreditsCrawlFrames = 2100;
constexpr int kRevealCap = 1 << 20;  // far past any briefing's length

// The crawl rises one step; past its length the campaign map follows.
void crawlStep(GameWorld& world, int frames) {
    for (Runner& runner : world.art.runners) moveRunner(runner);
    if (++world.solarSystem.crawlCounter > frames) world.enterMissionMap();
}

// The briefing's eye circles the fleet, and its text shows one more letter.
void briefingStep(SolarSystem& level) {
    level.levelClock += SolarSystem::kClockStep;
    level.fleetCentre.zero();
    if (level.briefingRevealCounter < kRevealCap) ++level.briefingRevealCounter;
}

}  // namespace

void GameWorld::overlayFrameStep() {
    if (chat.active) ++chat.caretCounter;
    // The markers of the edited level pulse once a frame, however many views show them.
    if (editorActive) {
        if (glReady) {
            prepareEditorArt(editorArt);
            if (solarSystem.graphics()) prepareSceneryDrawing(solarSystem);
        }
        editor.frameStep(editorScene());
    }
    // The end panel and the time limit count drawn frames.
    if (!mpJoined && campaign.missionEndCountdown != 0) missionEndStep();
}

void GameWorld::frameStep() {
    switch (*appMode) {
        case TitleMenu:
            stepTitleScene(*this);
            break;
        case Playing:
            if (!editorActive) {
                stepPlayScene(*this);
                rollDisplayedCredits(menus.roster);
            }
            overlayFrameStep();
            break;
        case MissionMap:
            if (!editorActive) {
                if (solarSystem.graphics()) {
                    campaign::loadMapSprites(campaign.mapSprites);
                    prepareSceneryDrawing(solarSystem);
                }
                solarSystem.camera.eye = campaign.mapCamera.eye;
            }
            overlayFrameStep();
            break;
        case StoryCrawl: crawlStep(*this, kStoryCrawlFrames); return;
        case CreditsCrawl: crawlStep(*this, kCreditsCrawlFrames); return;
        case MissionBriefing: briefingStep(solarSystem); return;
        default: return;
    }
    menuFrameStep();
}
