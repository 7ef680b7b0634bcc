// The player's hand weapons on foot: the trigger's rhythm, the pistol's
// refill, shots bursting at walls, switching, hits taken, the guns lying
// in interiors and the guns kept in a save slot; last, a shot in the
// carrier's real hangar.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>

#include "game/CampaignSlots.h"
#include "game/CanvasInput.h"
#include "game/GameWorld.h"
#include "interior/Body.h"
#include "interior/BodyTick.h"
#include "interior/InteriorSight.h"
#include "interior/InteriorTick.h"
#include "interior/PlayerDamage.h"
#include "interior/PlayerHandWeapons.h"
#include "math/Random.h"
#include "render/ObjModel.h"
#include "space/Ship.h"
#include "support/CampaignFixture.h"
#include "support/CanvasGameTest.h"
#include "support/FakeShell.h"
#include "support/GameFolderLinks.h"
#include "support/TempFolder.h"

#include "support/BoxPlatforms.h"

#include "InGameFolder.h"

namespace {

// The height given to placeAt above the floor box's top at y = 0.
constexpr float kFeetBelowEye = 2.5f;

// A body with its weapons standing on a floor, looking along +z; walls
// are added where a test needs them.
class HandWeaponTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Resetting the game's random generator makes random picks, such as the voice chosen when
        // damaged, repeat from run to run.
        resetGameRandom();
        initHandWeapons(body);
        addBox({-50, -1, -50}, {50, 0, 50});
        body.placeAt({0.0f, kFeetBelowEye, 0.0f});
        // Tests that call SetUp again keep the same platform list, so only the body and weapons
        // start over.
        for (int i = 0; i < 3; ++i) bodyTick(body, platforms);  // settle on the floor
    }

    void addBox(const Vector3& lo, const Vector3& hi) { addBoxPlatform(platforms, *cube_, lo, hi); }

    // One tick of the player with the trigger held or not; true on a shot.
    bool tick(bool trigger) {
        bool fired = false;
        if (trigger) fired = fireHandWeapon(body, platforms).fired;
        holdTrigger(body, trigger);
        bodyTick(body, platforms);
        return fired;
    }

    HandWeapon& weapon(int i) { return body.handWeapons[static_cast<size_t>(i)]; }
    const Projectile& firstShot() { return weapon(body.currentWeapon).projectiles[0]; }

    // Declared before platforms and body so the cube exists before SetUp calls addBox.
    std::unique_ptr<ObjModel> cube_ = unitCubeModel();
    PlatformList platforms;
    Body body;
};

// Held down, the pistol fires at ticks 0, 9 and 18; released between presses, it fires on every
// press at 0, 2 and 4. Both cases end with 17 rounds, three fewer than the 20 the pistol refills
// to.
TEST_F(HandWeaponTest, PistolHeldFiresEveryNinthTickAndEveryFreshPress) {
    const struct {
        const char* how;
        int period;  // the trigger is down for the first tick of each period
        bool heldThrough;
        int expectedShotTicks[3];
    } cases[] = {
        {"held down", 1, true, {0, 9, 18}},
        {"pressed every other tick", 2, false, {0, 2, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // Restarts the body and weapons for each case; gtest has already called SetUp once before
        // the test body.
        SetUp();
        std::vector<int> shots;
        // The 19-tick limit is just enough for a held trigger to reach its third shot at tick 18.
        for (int t = 0; t < 19 && shots.size() < 3; ++t) {
            const bool down = c.heldThrough || t % c.period == 0;
            if (tick(down)) shots.push_back(t);
        }
        ASSERT_EQ(shots.size(), 3u);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(shots[static_cast<size_t>(i)], c.expectedShotTicks[i]);
        EXPECT_FLOAT_EQ(weapon(kPistol).ammo, 17.0f);
    }
}

TEST_F(HandWeaponTest, AnEmptyPistolRefillsAfterSixtyQuietTicksUpToTwenty) {
    // Trace: the failed shot sets a 7-tick wait. After 67 further quiet ticks there is still
    // nothing, and the 68th adds 0.2. A further 99 ticks bring the total to 100 ticks at 0.2 each,
    // which is 20.
    weapon(kPistol).ammo = 0.0f;
    EXPECT_FALSE(tick(true)) << "nothing leaves an empty pistol";
    EXPECT_EQ(weapon(kPistol).cooldown, 7) << "but the wait restarts";
    for (int i = 0; i < 67; ++i) tick(false);
    EXPECT_EQ(weapon(kPistol).ammo, 0.0f) << "60 ticks below ready are not enough";
    tick(false);
    EXPECT_NEAR(weapon(kPistol).ammo, 0.2f, 1e-5f);
    for (int i = 0; i < 99; ++i) tick(false);
    EXPECT_NEAR(weapon(kPistol).ammo, 20.0f, 1e-3f);
    for (int i = 0; i < 20; ++i) tick(false);
    EXPECT_FLOAT_EQ(weapon(kPistol).ammo, 20.0f) << "never above its 20";
    EXPECT_TRUE(tick(true));
}

TEST_F(HandWeaponTest, AShotAtAWallTenAwayBurstsThereOnTheFourthTick) {
    // The eye stands at z = 0, so the wall face at z = 10 sets the range to 10.
    addBox({-10, 0, 10}, {10, 10, 12});   // the wall, its face 10 ahead of the eye
    // The second wall checks that the range stops at the nearer face.
    addBox({-10, 0, 14}, {10, 10, 16});   // another behind it
    const HandShot shot = fireHandWeapon(body, platforms);
    ASSERT_TRUE(shot.fired);
    EXPECT_EQ(shot.soundEntry, 15);
    EXPECT_EQ(body.recoilCounter, 6);
    const Projectile& p = firstShot();
    EXPECT_NEAR(p.range, 10.0f, 1e-3f);
    // The impact point keeps the body's height, so the shot flies level along +z.
    const Vector3 wallPoint{0.0f, body.position.y, 10.0f};
    EXPECT_NEAR(length(p.impactPoint - wallPoint), 0.0f, 1e-3f);
    // At 3 units a tick the shot is at 9 after three ticks and would pass 10 on the fourth.
    for (int t = 1; t <= 3; ++t) tick(false);
    EXPECT_FALSE(p.exploded) << "9 units flown after three ticks";
    tick(false);
    EXPECT_TRUE(p.exploded);
    EXPECT_NEAR(length(p.position - wallPoint), 0.0f, 1e-3f) << "the burst shows on the wall itself";
    // After the burst, 15 more ticks leave it active and the 16th ends it.
    for (int t = 0; t < 15; ++t) tick(false);
    EXPECT_TRUE(p.active) << "the burst lasts";
    tick(false);
    EXPECT_FALSE(p.active);
}

TEST_F(HandWeaponTest, OnlyOwnedGunsAreChosenAndTheNewOneRisesOnceTheOldIsDown) {
    // Weapons are chosen by number: 2 is the plasma gun, 1 the pistol and 3 the chain gun. The
    // result is -1 when the gun is not owned or is already in hand, and otherwise the new sound
    // entry.
    EXPECT_EQ(selectHandWeapon(body, 2), -1) << "the plasma gun is not found yet";
    EXPECT_EQ(selectHandWeapon(body, 1), -1) << "already in hand";
    EXPECT_EQ(body.switchingTo, -1);
    EXPECT_EQ(weapon(kPistol).viewOffsetTarget.y, 0.0f);

    weapon(kChainGun).owned = true;
    EXPECT_EQ(selectHandWeapon(body, 3), 14) << "the weapon source now sounds as the chain gun";
    EXPECT_EQ(weapon(kPistol).viewOffsetTarget.y, kWeaponLowered.y);
    int ticks = 0;
    // The 100-tick guard ends the loop if the swap never happens.
    while (body.currentWeapon == kPistol && ticks < 100) {
        EXPECT_GE(weapon(kPistol).viewOffset.y, -11.5f) << "not before the pistol is down";
        tick(false);
        ++ticks;
    }
    EXPECT_EQ(ticks, 18) << "12 * (1 - 1.2^-n) passes 11.5 at n = 18";
    EXPECT_EQ(body.currentWeapon, kChainGun);
    EXPECT_EQ(body.switchingTo, -1);
    // The new gun starts at the lowered offset and rises toward 0.
    EXPECT_EQ(weapon(kChainGun).viewOffset.y, kWeaponLowered.y) << "starts below the view";
    EXPECT_EQ(weapon(kChainGun).viewOffsetTarget.y, 0.0f);
    EXPECT_FALSE(tick(true)) << "the chain gun came without ammunition";
}

TEST_F(HandWeaponTest, ShieldsTakeHalfThenHealthGoesAndDeathStartsTheEnd) {
    int countdown = 0;
    // While there are shields, 5 damage removes 5 / 2 = 2 shield points and leaves health alone,
    // with no cry and no flash.
    DamageEvents hit = damagePlayer(body, 5, &countdown);
    EXPECT_EQ(body.shield, 98) << "5 / 2 in whole points";
    EXPECT_EQ(body.health, 100);
    EXPECT_EQ(hit.voice, kNoVoice);
    EXPECT_EQ(body.damageFlashTicks, 0);

    body.shield = 0;
    // With the shields gone, the full 6 comes off health, resets ticksSinceDamage, starts the
    // flash and picks a cry from entries 55..60.
    body.ticksSinceDamage = 50;
    hit = damagePlayer(body, 6, &countdown);
    EXPECT_EQ(body.health, 94);
    EXPECT_EQ(body.ticksSinceDamage, 0);
    EXPECT_GE(hit.voice, 55);
    EXPECT_LE(hit.voice, 60);
    EXPECT_EQ(body.damageFlashTicks, kDamageFlashTicks);
    EXPECT_EQ(damagePlayer(body, 6, &countdown).voice, kNoVoice) << "one cry per 15 ticks";
    // harmTick advances the 15-tick wait between cries.
    for (int i = 0; i < 15; ++i) harmTick(body);
    EXPECT_NE(damagePlayer(body, 6, &countdown).voice, kNoVoice);
    // Damage that does not kill leaves the mission countdown at 0.
    EXPECT_EQ(countdown, 0);

    body.health = 5;
    hit = damagePlayer(body, 5, &countdown);
    // Health 5 minus 5 is 0, which still counts as alive; the next hit takes it below 0.
    EXPECT_FALSE(hit.died) << "0 is still alive";
    hit = damagePlayer(body, 5, &countdown);
    EXPECT_TRUE(hit.died);
    // A death picks a cry from entries 47..50, starts the countdown, lowers the weapon and blocks
    // any further shots.
    EXPECT_GE(hit.voice, 47);
    EXPECT_LE(hit.voice, 50);
    EXPECT_EQ(countdown, kDeathCountdown);
    EXPECT_EQ(weapon(kPistol).viewOffsetTarget.y, kWeaponLowered.y) << "the weapon sinks";
    EXPECT_FALSE(fireHandWeapon(body, platforms).fired) << "the fallen do not shoot";

    // A mission already ending keeps its own countdown.
    body.health = 1;
    int ending = 400;
    // A countdown that is already running is left at 400 rather than restarted.
    EXPECT_TRUE(damagePlayer(body, 5, &ending).died);
    EXPECT_EQ(ending, 400);
}

TEST_F(HandWeaponTest, GunsAndAmmunitionLyingAroundAreTakenUnlessTheGunIsFull) {
    // Item types 3 and 6 are the plasma gun and the chain gun, each bringing 20 rounds. Types 2
    // and 5 are their ammunition: 10 rounds for plasma (190 to 200) and 20 for the chain gun (40
    // to 60). Nothing goes above 200, and an item is left lying whenever its gun is already full,
    // even an unowned gun.
    const struct {
        int itemType;
        int gun;
        float ammoBefore;
        bool taken;
        bool ownedAfter;
        float ammoAfter;
    } cases[] = {
        {3, kPlasmaGun, 0.0f, true, true, 20.0f},      // the plasma gun with its first 20
        {2, kPlasmaGun, 190.0f, true, false, 200.0f},  // ammunition, up to 200
        {2, kPlasmaGun, 200.0f, false, false, 200.0f}, // a full gun leaves it lying
        {6, kChainGun, 0.0f, true, true, 20.0f},
        {5, kChainGun, 40.0f, true, false, 60.0f},
        {6, kChainGun, 200.0f, false, false, 200.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.itemType);
        // Each case starts from fresh weapons, so the ammunition items are shown not to grant
        // ownership.
        initHandWeapons(body);
        weapon(c.gun).ammo = c.ammoBefore;
        pickUp item;
        item.itemType = c.itemType;
        EXPECT_EQ(takePickUp(item, body), c.taken);
        EXPECT_EQ(weapon(c.gun).owned, c.ownedAfter);
        EXPECT_FLOAT_EQ(weapon(c.gun).ammo, c.ammoAfter);
    }
}

// The guns found on foot survive a save and a load; the pistol is not kept.
TEST_F(CampaignTest, SaveSlotKeepsTheFoundGunsAndTheirAmmunition) {
    Body& body = world.player.body;
    world.enterMissionMap();
    body.handWeapons[kPlasmaGun].owned = true;
    body.handWeapons[kPlasmaGun].ammo = 37.6f;
    body.handWeapons[kChainGun].owned = true;
    body.handWeapons[kChainGun].ammo = 150.0f;
    // Slot index 1 is written to cfg/slot2.txt.
    ASSERT_TRUE(campaign::saveSlot(world, 1, "armed"));
    const std::string text = readText("cfg/slot2.txt");
    EXPECT_NE(text.find("node:"), std::string::npos) << "progress and guns in one file";
    // The stored plasma ammunition is truncated, 37.6 being written as 37.
    EXPECT_NE(text.find("hasPlasmaGun: 1\nplasmaAmmo: 37\nhasChainGun: 1\nchaingunAmmo: 150\n"), std::string::npos)
        << text;

    // Resetting first shows that the guns come back from the file and not from memory.
    initHandWeapons(body);
    ASSERT_TRUE(campaign::loadSlot(world, 1));
    EXPECT_TRUE(body.handWeapons[kPlasmaGun].owned);
    EXPECT_FLOAT_EQ(body.handWeapons[kPlasmaGun].ammo, 37.0f);
    EXPECT_TRUE(body.handWeapons[kChainGun].owned);
    EXPECT_FLOAT_EQ(body.handWeapons[kChainGun].ammo, 150.0f);

    // An older slot without the lines, or with only some, leaves the rest as it is.
    writeText("cfg/slot3.txt", "slotName: old\nnode:\t1\t0\nplasmaAmmo: 5\n");
    ASSERT_TRUE(campaign::loadSlot(world, 2));
    EXPECT_TRUE(body.handWeapons[kPlasmaGun].owned);
    EXPECT_FLOAT_EQ(body.handWeapons[kPlasmaGun].ammo, 5.0f);
    EXPECT_TRUE(body.handWeapons[kChainGun].owned);
    EXPECT_FLOAT_EQ(body.handWeapons[kChainGun].ammo, 150.0f);
}

// Where the player starts on foot: out of the fighter into the carrier's
// hangar (the real "Levels/Valkor1Interior.txt"), the pistol fired with the
// fire control at the nearest wall ahead.
class HangarShot : public CanvasGameTest {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        // Both generated files are needed: the mission to load and the hangar interior it leads
        // into.
        if (!fs::exists(kGame / "Levels/Valkor1Interior.txt") || !fs::exists(kGame / "Levels/mission7.mission"))
            GTEST_SKIP() << "no generated game folder";
        openGame({"Ships", "Models", "Levels", "Textures", "Planets"});
    }
};

TEST_F(HangarShot, ThePistolsShotBurstsOnTheHangarWall) {
    resetGameRandom();
    // Node 7 matches the mission7 file loaded next.
    world.campaign.destinationNodeID = 7;
    world.loadLevel("Levels/mission7.mission");
    // Puts the canvas into play with the menu closed and resources marked ready, so ticks run the
    // game.
    mode = Playing;
    world.menuOpen = false;
    world.resourcesReady = true;
    ASSERT_NE(world.player.ship, nullptr);
    Ship* fighter = world.player.ship;
    world.switchPiloting();  // up from the fighter's seat
    world.action();          // and out through its hatch into the carrier
    ASSERT_EQ(world.player.activity, OnFoot);
    ASSERT_NE(world.player.ship, fighter) << "in the carrier";
    ASSERT_FALSE(world.interior.platforms.empty());
    // Thirty ticks let the body settle on the hangar floor before aiming.
    for (int i = 0; i < 30; ++i) tick();
    Body& body = world.player.body;

    // Face the nearest wall around the body, level.
    float bestYaw = 0.0f;
    WallHit best;
    // Seventy-two level directions 5 degrees apart are checked. Yaw 0 looks along +z, as in the
    // fixture. Walls within 4 units are ignored so that something hugging the body is not chosen.
    for (int step = 0; step < 72; ++step) {
        const float yaw = static_cast<float>(step) * 6.2831853f / 72.0f;
        const Vector3 look{std::sin(yaw), 0.0f, std::cos(yaw)};
        const WallHit hit = wallDistance(world.interior.platforms, body.position, body.position + look * 400.0f);
        if (hit.distance > 4.0f && hit.distance < best.distance) {
            best = hit;
            bestYaw = yaw;
        }
    }
    ASSERT_LT(best.distance, 400.0f) << "a wall somewhere around the hangar floor";
    body.yaw = bestYaw;
    body.pitch = 0.0f;

    const float ammo = body.handWeapons[kPistol].ammo;
    // The fire control is held for a single tick, which must fire exactly one pistol round.
    world.setControl(SlotFireGun, true);
    tick();
    world.setControl(SlotFireGun, false);
    const Projectile& p = body.handWeapons[kPistol].projectiles[0];
    ASSERT_TRUE(p.active) << "the fire control shot";
    EXPECT_FLOAT_EQ(body.handWeapons[kPistol].ammo, ammo - 1.0f);
    // The shot's range must match the wall found by the probe to within 0.05.
    EXPECT_NEAR(p.range, best.distance, 0.05f);

    // The wall really is there: the eye sees just short of it and not past it.
    const Vector3 look = normalised(best.impactPoint - body.position);
    EXPECT_TRUE(lineOfSight(world.interior.platforms, body.position, best.impactPoint - look * 0.5f));
    EXPECT_FALSE(lineOfSight(world.interior.platforms, body.position, best.impactPoint + look * 0.5f));

    int flight = 0;
    // The 200-tick guard stops the wait if the shot never bursts.
    while (!p.exploded && flight < 200) {
        tick();
        ++flight;
    }
    ASSERT_TRUE(p.exploded);
    std::printf("the wall %.2f ahead at yaw %.2f: burst after %d ticks\n", best.distance, bestYaw, flight + 1);
    // The firing tick counts as one more tick. For a range of 10, int(10 / 3) + 1 = 4 ticks,
    // matching the wall test on the flat floor.
    EXPECT_EQ(flight + 1, static_cast<int>(p.range / 3.0f) + 1) << "3 units a tick until past the wall";
    EXPECT_NEAR(length(p.position - p.impactPoint), 0.0f, 1e-4f);
    EXPECT_NEAR(length(p.impactPoint - best.impactPoint), 0.0f, 0.1f);
}

}  // namespace
