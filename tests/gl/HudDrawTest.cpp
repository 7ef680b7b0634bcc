// The cockpit screens, the radar and the flight HUD drawn into a real GL
// context: each element lands where the HUD places it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "render/BitmapFont.h"
#include "render/RendererSetup.h"
#include "render/TextLayout.h"
#include "render/Texture.h"
#include "space/CockpitScreens.h"
#include "space/HudDraw.h"
#include "space/Radar.h"
#include "support/GlFixture.h"
#include "../unit/ShipFixture.h"
#include "support/BuildPaths.h"

namespace {

const std::string kHudGameFolder = builtGameDir();

bool hudLit(const uint8_t* p) { return p[0] + p[1] + p[2] > 30; }
bool green(const uint8_t* p) { return p[1] > 100 && p[1] > p[0] + 40 && p[1] > p[2] + 40; }
bool red(const uint8_t* p) { return p[0] > 100 && p[0] > p[1] + 40 && p[0] > p[2] + 40; }

// Pixels of the RGBA image (row length w) in [x0, x1) x [y0, y1) that pass.
template <typename Test>
int countIn(const std::vector<uint8_t>& image, int w, int x0, int y0, int x1, int y1, Test test) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (test(&image[(static_cast<size_t>(y) * w + x) * 4])) ++n;
    return n;
}

class HudDraw : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (HasFatalFailure()) return;
        writeText("Models/box.obj", boxObj(2.0f, 1.0f, 3.0f));
        writeText("Ships/fighter.ship", "shipModel: Models/box.obj\n");
        level.setGraphics(true);
        player = level.addShip("fighter.ship", {0, 0, 0});
        ASSERT_NE(player, nullptr);
        player->allegiance = 2;
        if (std::filesystem::exists(kHudGameFolder + "/Textures/Promethian.glf"))
            fontLoaded = loadFont(font, kHudGameFolder + "/Textures/Promethian.glf") == 1;
    }
    void TearDown() override {
        screens.release();
        if (fontLoaded) releaseFont(font);
        level.clearLevel();
        GlTest::TearDown();
    }
    void renderScreens() {
        screens.render(*player, level.ships, font, kWidth, kHeight, {}, RadarSettings{90.0f, 4000, false});
        ASSERT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    std::vector<uint8_t> screenImage(CockpitScreen screen) {
        std::vector<uint8_t> image(static_cast<size_t>(kScreenSize) * kScreenSize * 4);
        glBindTexture(GL_TEXTURE_2D, screens.textures[static_cast<size_t>(screen)]);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
        return image;
    }

    TempFolder folder;
    SolarSystem level;
    Ship* player = nullptr;
    BitmapFont font;
    bool fontLoaded = false;
    CockpitScreens screens;
};

}  // namespace

TEST_F(HudDraw, ScreensGoToTheirCornersAndTheTargetScreenIsEmptyWithoutTarget) {
    renderScreens();
    // The ship screen holds the hull wireframe, the radar its rings.
    EXPECT_GT(countIn(screenImage(ShipScreen), kScreenSize, 0, 0, kScreenSize, kScreenSize, hudLit), 20);
    EXPECT_GT(countIn(screenImage(RadarScreen), kScreenSize, 0, 0, kScreenSize, kScreenSize, hudLit), 50);
    EXPECT_EQ(countIn(screenImage(TargetScreen), kScreenSize, 0, 0, kScreenSize, kScreenSize, hudLit), 0);

    clear(0, 0, 0);
    screens.drawOverlay(kWidth, kHeight);
    const auto image = readRegion(0, 0, kWidth, kHeight);
    const CockpitOverlayLayout l = cockpitOverlayLayout(kWidth, kHeight);
    const int small = static_cast<int>(l.shipStatus.size), large = static_cast<int>(l.radar.size);
    EXPECT_GT(countIn(image, kWidth, 0, kHeight - small, small, kHeight, hudLit), 5);    // ship status, top left
    EXPECT_EQ(countIn(image, kWidth, kWidth - small, kHeight - small, kWidth, kHeight, hudLit), 0);  // no target
    EXPECT_GT(countIn(image, kWidth, 0, 0, large, large, hudLit), 20);                   // radar, bottom left
    // Nothing outside the three squares.
    EXPECT_EQ(countIn(image, kWidth, large + 2, 0, kWidth, kHeight - small - 2, hudLit), 0);

    Ship* target = level.addShip("fighter.ship", {0, 0, 50});
    player->target = target;
    renderScreens();
    EXPECT_GT(countIn(screenImage(TargetScreen), kScreenSize, 0, 0, kScreenSize, kScreenSize, hudLit), 20);
    // The screens are redrawn only when what they show changes: a lost
    // target must still empty its screen.
    player->target = nullptr;
    renderScreens();
    EXPECT_EQ(countIn(screenImage(TargetScreen), kScreenSize, 0, 0, kScreenSize, kScreenSize, hudLit), 0);
    EXPECT_GT(countIn(screenImage(ShipScreen), kScreenSize, 0, 0, kScreenSize, kScreenSize, hudLit), 20);
}

TEST_F(HudDraw, ShieldRingAndTextFollowTheShip) {
    if (!fontLoaded) GTEST_SKIP() << "fonts not generated";
    renderScreens();
    const auto bare = screenImage(ShipScreen);
    // The hull line sits 35 pixels above the centre, left of it.
    EXPECT_GT(countIn(bare, kScreenSize, 0, 64 + 33, 64, 64 + 45, hudLit), 5);
    // No shields: nothing at the ring's top (22 pixels above the centre).
    EXPECT_EQ(countIn(bare, kScreenSize, 60, 64 + 21, 68, 64 + 24, hudLit), 0);
    player->maxShield = player->shield = 30;
    renderScreens();
    const auto shielded = screenImage(ShipScreen);
    EXPECT_GT(countIn(shielded, kScreenSize, 60, 64 + 21, 68, 64 + 24, green), 0);
    EXPECT_GT(countIn(shielded, kScreenSize, 0, 64 + 43, 64, 64 + 55, hudLit), 5);  // SHIELDS line
}

TEST_F(HudDraw, RadarPutsShipsWhereTheProjectionSays) {
    Ship* enemy = level.addShip("fighter.ship", {0, 0, 0});
    enemy->allegiance = 1;
    enemy->position = player->position + player->side * 300.0f;  // beside, on the right
    Ship* wingman = level.addShip("fighter.ship", {0, 0, 0});
    wingman->position = player->position + player->up * 300.0f + player->forward * 500.0f;  // ahead and above
    wingman->allegiance = 2;
    renderScreens();
    const auto radar = screenImage(RadarScreen);
    float x = 0, y = 0;
    ASSERT_TRUE(radarProject(*player, radarPoint(*player, enemy->position), 90.0f, kHeight, x, y));
    const int ex = 64 + static_cast<int>(std::lround(x)), ey = 64 + static_cast<int>(std::lround(y));
    EXPECT_GT(countIn(radar, kScreenSize, ex - 2, ey - 2, ex + 3, ey + 3, green), 0);
    EXPECT_EQ(countIn(radar, kScreenSize, 64 - (ex - 64) - 2, ey - 2, 64 - (ex - 64) + 3, ey + 3, green), 0);

    const auto blue = [](const uint8_t* p) { return p[2] > 150 && p[0] < 140 && p[2] > p[1] + 40; };
    ASSERT_TRUE(radarProject(*player, radarPoint(*player, wingman->position), 90.0f, kHeight, x, y));
    const int wx = 64 + static_cast<int>(std::lround(x)), wy = 64 + static_cast<int>(std::lround(y));
    EXPECT_GT(wy, 70);
    EXPECT_GT(countIn(radar, kScreenSize, wx - 2, wy - 2, wx + 3, wy + 3, blue), 0);
    EXPECT_GT(countIn(radar, kScreenSize, 62, 62, 67, 67, blue), 0);  // the player at the centre

    // A dormant ship leaves the radar.
    enemy->flightState = Dormant;
    renderScreens();
    EXPECT_EQ(countIn(screenImage(RadarScreen), kScreenSize, ex - 2, ey - 2, ex + 3, ey + 3, green), 0);
}

TEST_F(HudDraw, CrosshairPointerAndNotice) {
    const float focal = 0.5f * kHeight / std::tan(45.0f * 3.14159265f / 360.0f);
    auto drawHud = [&](const FlightHud& hud) {
        clear(0, 0, 0);
        setPerspective(45.0f, kWidth, kHeight, 0.1f, 500.0f);
        drawFlightHud(hud);
        EXPECT_EQ(takeGlError(), static_cast<GLenum>(GL_NO_ERROR));
        return readRegion(0, 0, kWidth, kHeight);
    };
    FlightHud hud;
    hud.width = kWidth;
    hud.height = kHeight;
    hud.mouseType = 3;
    hud.crosshairAlpha = 1.0f;
    hud.pointerX = 0.2f;
    hud.pointerY = -0.1f;
    hud.font = fontLoaded ? &font : nullptr;
    auto image = drawHud(hud);
    // The outer ring crosses straight above the centre at 0.1 units.
    const int ring = 128 + static_cast<int>(0.1f * focal);
    EXPECT_GT(countIn(image, kWidth, 126, ring - 2, 131, ring + 3, green), 0);
    EXPECT_EQ(countIn(image, kWidth, 120, 120, 136, 136, green), 0);
    // The pointer's chevrons, green without a homing missile.
    const int px = 128 + static_cast<int>(0.2f * focal), py = 128 - static_cast<int>(0.1f * focal);
    EXPECT_GT(countIn(image, kWidth, px - 8, py - 6, px + 9, py + 7, green), 2);
    hud.missileHoming = true;
    image = drawHud(hud);
    EXPECT_GT(countIn(image, kWidth, px - 8, py - 6, px + 9, py + 7, red), 2);

    // Look mode puts the crosshair on the nose mark.
    hud.mouseType = 1;
    hud.noseX = -0.2f;
    image = drawHud(hud);
    const int nx = 128 - static_cast<int>(0.2f * focal);
    EXPECT_GT(countIn(image, kWidth, nx - 2, ring - 2, nx + 3, ring + 3, green), 0);
    EXPECT_EQ(countIn(image, kWidth, 126, ring - 2, 131, ring + 3, green), 0);

    if (!fontLoaded) return;
    hud.missileHoming = false;
    hud.pointerX = hud.pointerY = hud.noseX = 0;
    hud.notice = "Missiles Armed";
    hud.noticeTicks = 0;
    // The notice at the top left under the ship screen's square, the prompt
    // at the lower left above the dashboard.
    const HudTextPlaces places = hudTextPlaces(kWidth, kHeight, lineHeight(font));
    const int noticeTop = static_cast<int>(places.noticeY) + 1, promptTop = static_cast<int>(places.promptY) + 1;
    image = drawHud(hud);
    EXPECT_GT(countIn(image, kWidth, 0, noticeTop - 20, 120, noticeTop, green), 10);
    hud.noticeTicks = 8;  // the blink's dark half
    image = drawHud(hud);
    EXPECT_EQ(countIn(image, kWidth, 0, noticeTop - 20, 120, noticeTop, green), 0);
    hud.dockPrompt = DockPrompt::Dock;
    image = drawHud(hud);
    EXPECT_GT(countIn(image, kWidth, 0, promptTop - 20, kWidth, promptTop, green), 10);

    // The undock prompt shows the generated Shift key: a light grey cap in
    // the gap of its text.
    TextureHandle key = loadTexture(kHudGameFolder + "/Textures/shiftkey.png");
    ASSERT_TRUE(key) << "the game folder has no Shift key picture";
    hud.dockPrompt = DockPrompt::Undock;
    hud.shiftKeyTexture = *key;
    image = drawHud(hud);
    const auto keyGrey = [](const uint8_t* p) {
        return p[0] > 120 && std::abs(p[0] - p[1]) < 30 && std::abs(p[1] - p[2]) < 30;
    };
    EXPECT_GT(countIn(image, kWidth, 0, promptTop - 25, kWidth, promptTop + 5, keyGrey), 20);
    releaseTexture(key);
}

// Every text the HUD lays out stays clear of every other one: the notice,
// the docking prompt and the lines of the screens over the corners, at the
// default window, a wide one and a small one; and in the seat view, where
// the cockpit's own screens fill the dashboard, the notice and the prompt
// stay above it.
TEST_F(HudDraw, HudTextsNeverOverlapOneAnother) {
    if (!fontLoaded) GTEST_SKIP() << "fonts not generated";
    player->maxShield = player->shield = 30;
    player->guns.emplace_back();  // armed: the laser and missile lines show
    Ship* target = level.addShip("fighter.ship", {0, 0, 50});
    target->maxShield = target->shield = 20;
    const StatusScreen ship = shipStatusScreen(*player, {3, 5});
    const StatusScreen aimed = targetStatusScreen(*target);
    ASSERT_EQ(ship.lines.size(), 4u);  // shields, hull, laser, missile
    const float line = lineHeight(font);
    struct Window {
        int width, height;
    };
    for (const Window& window : {Window{850, 650}, Window{1920, 700}, Window{400, 300}})
        for (DockPrompt prompt : {DockPrompt::Dock, DockPrompt::Undock})
            for (bool overlay : {false, true}) {
                SCOPED_TRACE(std::to_string(window.width) + "x" + std::to_string(window.height) +
                             (overlay ? " screens over the corners" : " seat view"));
                const auto labels = flightHudLabels(window.width, window.height, line, "Missiles Disarmed", prompt,
                                                    overlay, ship, aimed);
                ASSERT_EQ(labels.size(), overlay ? 2u + 4u + 2u : 2u);
                const TextBox dashboard{0, 0, static_cast<float>(window.width),
                                        kCockpitDashShare * static_cast<float>(window.height)};
                for (size_t i = 0; i < labels.size(); ++i) {
                    const TextBox a = labelBox(font, labels[i]);
                    EXPECT_GE(a.left, 0.0f) << labels[i].text;
                    EXPECT_LE(a.right, static_cast<float>(window.width)) << labels[i].text;
                    EXPECT_LE(a.top, static_cast<float>(window.height)) << labels[i].text;
                    if (i < 2) {
                        EXPECT_FALSE(overlap(a, dashboard)) << labels[i].text << " over the cockpit's screens";
                    }
                    for (size_t j = i + 1; j < labels.size(); ++j)
                        EXPECT_FALSE(overlap(a, labelBox(font, labels[j])))
                            << '"' << labels[i].text << "\" over \"" << labels[j].text << '"';
                }
            }

    // In pixels: the screens laid over the corners and the HUD's own texts
    // share no lit pixel.
    player->target = target;
    screens.render(*player, level.ships, font, kWidth, kHeight, {3, 5}, RadarSettings{90.0f, 4000, false});
    clear(0, 0, 0);
    screens.drawOverlay(kWidth, kHeight);
    const auto corners = readRegion(0, 0, kWidth, kHeight);
    clear(0, 0, 0);
    setPerspective(45.0f, kWidth, kHeight, 0.1f, 500.0f);
    FlightHud hud;
    hud.width = kWidth;
    hud.height = kHeight;
    hud.crosshairAlpha = 0.0f;
    hud.pointerX = 5.0f;  // the chevrons off the window
    hud.notice = "Missiles Disarmed";
    hud.noticeTicks = 0;
    hud.dockPrompt = DockPrompt::Undock;
    hud.font = &font;
    drawFlightHud(hud);
    const auto texts = readRegion(0, 0, kWidth, kHeight);
    int textPixels = 0, shared = 0;
    for (size_t p = 0; p < texts.size(); p += 4) {
        const bool text = hudLit(&texts[p]);
        textPixels += text;
        shared += text && hudLit(&corners[p]);
    }
    EXPECT_GT(textPixels, 100);
    EXPECT_EQ(shared, 0);
}
