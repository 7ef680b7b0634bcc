// The locked door of the shipped kit, in a real interior tick: a floor and
// the door across it. Walking at it without a key stops at the leaf and
// shows why; with a key it slides up into the ceiling and lets the body by.
#include <gtest/gtest.h>

#include <filesystem>

#include "interior/Body.h"
#include "interior/BodyControls.h"
#include "interior/InteriorDoors.h"
#include "interior/InteriorTick.h"
#include "interior/ShipInterior.h"

#include "InGameFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr float kEyeHeight = 2.5f;
constexpr float kDoorZ = 10.0f;

class InteriorDoorTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kGame / kDoorModel)) GTEST_SKIP() << "game folder not built";
        InGameFolder inGame;
        int slot = 0;
        for (const char* path : {"Models/floorTile.obj", kDoorModel}) {
            ASSERT_NE(interior.loadTableModel(slot, path, {}), nullptr) << path;
            interior.modelNames[size_t(slot)] = path;
            interior.modelCount = ++slot;
        }
        Platform* floor = interior.addPlatform(1, {1, 1, 8}, {});  // z -30..50
        door = interior.addPlatform(2, {1, 1, 1}, {});
        ASSERT_TRUE(floor && door);
        floor->setPosition({0, 0, 10});
        door->setPosition({0, 0, kDoorZ});
        shutAt = door->position;
        body.placeAt({0, kEyeHeight, 2});
    }

    // Walks along +z for the ticks given; returns the door sounds asked for.
    int walk(int ticks) {
        ControlFlags controls;
        controls.set(0, true);
        int sounds = 0;
        for (int i = 0; i < ticks; ++i) {
            applyBodyControls(body, controls);
            sounds += interiorTick(interior, body, false).doorsOpened;
        }
        return sounds;
    }

    void giveKey() { body.inventory.push_back({"station key", true}); }

    ShipInterior interior;
    Platform* door = nullptr;
    Vector3 shutAt;
    Body body;
};

TEST_F(InteriorDoorTest, OnlyTheDoorModelIsADoor) {
    EXPECT_TRUE(isDoor(interior, *door));
    EXPECT_FALSE(isDoor(interior, *interior.platforms.front()));
}

TEST_F(InteriorDoorTest, WithoutAKeyTheDoorStaysShutAndBlocksTheWay) {
    body.inventory.push_back({"a ration pack", false});  // carried, but no key
    EXPECT_EQ(walk(200), 0);
    EXPECT_TRUE(doorShut(*door));
    EXPECT_EQ(door->position, shutAt);
    EXPECT_LT(body.position.z, kDoorZ - 0.5f) << "the body went through the leaf";
    EXPECT_GT(body.position.z, kDoorZ - 3.0f) << "the body should walk up to the leaf";
    EXPECT_NE(shutDoorNear(interior, body.position), nullptr) << "standing at it, the prompt says it is locked";
}

TEST_F(InteriorDoorTest, AKeyOutOfReachOpensNothing) {
    giveKey();
    body.placeAt({0, kEyeHeight, kDoorZ - kDoorReach - 1.0f});
    for (int i = 0; i < 50; ++i) EXPECT_EQ(interiorTick(interior, body, false).doorsOpened, 0);
    EXPECT_TRUE(doorShut(*door));
    EXPECT_EQ(shutDoorNear(interior, body.position), nullptr);
}

TEST_F(InteriorDoorTest, WithAKeyItSlidesUpOnceAndTheBodyWalksThrough) {
    giveKey();
    EXPECT_EQ(walk(100), 1) << "one sound, when it starts to open";
    EXPECT_FALSE(doorShut(*door));
    EXPECT_EQ(door->doorTicks, kDoorOpeningTicks);
    EXPECT_NEAR(door->position.y, shutAt.y + kDoorLift, 1e-3f) << "risen into the ceiling, and it stays there";
    EXPECT_FLOAT_EQ(door->position.x, shutAt.x);
    EXPECT_GT(body.position.z, kDoorZ + 3.0f) << "through the doorway";
    EXPECT_NEAR(body.position.y, kEyeHeight, 0.1f) << "still on the floor";
    // Walking away leaves it open: no second sound, no more rising.
    const Vector3 open = door->position;
    EXPECT_EQ(walk(50), 0);
    EXPECT_EQ(door->position, open);
}

// The slide takes its ticks: halfway through, the leaf blocks less than a
// body's height and the editor's ticks move nothing.
TEST_F(InteriorDoorTest, TheSlideTakesItsTicksAndTheEditorHoldsIt) {
    giveKey();
    body.placeAt({0, kEyeHeight, kDoorZ - 2.0f});
    for (int i = 0; i < 5; ++i) interiorTick(interior, body, true);
    EXPECT_TRUE(doorShut(*door)) << "the editor's tick opens nothing";
    interiorTick(interior, body, false);
    EXPECT_EQ(door->doorTicks, 1);
    for (int i = 1; i < kDoorOpeningTicks / 2; ++i) interiorTick(interior, body, false);
    EXPECT_NEAR(door->position.y - shutAt.y, kDoorLift / 2.0f, 1e-3f);
}

}  // namespace
