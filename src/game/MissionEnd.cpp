// The end of a mission: the judgement at 1000, the panel's countdown, what
// follows a win or a loss, the time limit, and "Continue" after a failure.
#include "game/MissionEnd.h"

#include "game/GameWorld.h"
#include "game/ShellPort.h"
#include "interior/PlayerDamage.h"
#include "math/Random.h"
#include "space/Ship.h"
#include "space/MissionRuntime.h"

MissionEndFrame advanceMissionEnd(int& countdown, int& outcome, bool playerAlive, int lastVoice, int missionNode) {
    using namespace mission_end;
    MissionEndFrame frame;
    if (countdown <= 0) return frame;
    if (countdown == mission::kEvaluate && outcome == 0) {
        frame.centreCursor = true;
        if (playerAlive) {
            countdown = mission::kSuccessFrames;
            outcome = kWon;
            if (lastVoice != kQuietAfterVoice) frame.voice = kFirstSuccessVoice + gameRandom() % 3;
        } else {
            countdown = mission::kFailureFrames;
            outcome = kFailed;
            frame.voice = kFirstFailureVoice + gameRandom() % 3;
        }
    }
    if (--countdown != 1) return frame;
    if (outcome == kWon && missionNode == kFinalMissionNode) {
        frame.finish = MissionEndFinish::Credits;
    } else {
        frame.finish = MissionEndFinish::Map;
        frame.unlockNeighbours = outcome == kWon && missionNode != kSideMissionNode;
    }
    // The panel is over: the next mission starts with a clean slate.
    countdown = mission::kRunning;
    outcome = 0;
    return frame;
}

void GameWorld::missionEndStep() {
    if (campaign.missionEndCountdown < 0) {
        timeLimitStep(solarSystem, campaign.missionEndCountdown);
        return;
    }
    if (campaign.missionEndCountdown == 0) return;
    const Ship* ship = solarSystem.playerShip != nullptr ? solarSystem.playerShip : player.ship;
    // The mission is lost with the ship, and with the player fallen on foot.
    const bool alive = (ship == nullptr || ship->flightState != Detonating) && !player.body.dead();
    const MissionEndFrame frame =
        advanceMissionEnd(campaign.missionEndCountdown, campaign.missionOutcome, alive, soundBank.currentVoice, campaign.currentMissionNode);
    if (frame.centreCursor) {
        pointer.VirtualCursor = {viewportWidth / 2, viewportHeight / 2};
        if (shell != nullptr) shell->warpPointer(viewportWidth / 2, viewportHeight / 2);
    }
    if (frame.voice >= 0) soundBank.playVoice(frame.voice);
    switch (frame.finish) {
        case MissionEndFinish::Credits:
            loadLevel(mission_end::kCreditsLevel);
            soundBank.stopMusic();
            *appMode = CreditsCrawl;
            break;
        case MissionEndFinish::Map:
            enterMissionMap();
            if (frame.unlockNeighbours) unlockNeighbours(campaign.currentMissionNode);
            break;
        case MissionEndFinish::None: break;
    }
}

void GameWorld::restartMission() {
    restartLevel(solarSystem);
    campaign.missionEndCountdown = mission::kRunning;
    campaign.missionOutcome = 0;
    campaign.interactionValue = 0;
    // Back into the player's own ship, the one the level gave: never simply a
    // neighbour in the list (which may be an enemy), nor a ship boarded since.
    Ship* own = player.ownShip != nullptr ? player.ownShip
                : solarSystem.playerShip != nullptr ? solarSystem.playerShip : player.ship;
    player.ship = own;
    solarSystem.setPlayerShip(own);
    if (own != nullptr && !mpJoined) spawnAtBerth(own->shipId, 0);
    player.activity = Piloting;
    player.flashlight = false;
    reviveBody(player.body);
    pointer.analogSteering = false;
}
