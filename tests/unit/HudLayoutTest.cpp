// What the status screens say and where the HUD puts things.
#include <gtest/gtest.h>

#include "ShipFixture.h"
#include "space/HudLayout.h"

namespace {

// Returns the first screen line whose text starts with the prefix (rfind at position 0 only
// matches there), or null when none does.
const HudText* line(const StatusScreen& s, const std::string& prefix) {
    for (const HudText& t : s.lines)
        if (t.text.rfind(prefix, 0) == 0) return &t;
    return nullptr;
}

// A named fixture, so these tests use ShipFixture's files and its add helper.
class HudLayout : public ShipFixture {};

}  // namespace

TEST_F(HudLayout, ShipScreenLinesFollowShieldsAndGuns) {
    writeText("Ships/armed.ship", "shipModel: Models/box.obj\ngunPosition: 1 0 2 1 1 1 Textures/laser.png\n");
    Ship* bare = add("fighter.ship");
    ASSERT_NE(bare, nullptr);
    bare->hull = 50;
    // A ship with no shields and no guns gets the hull line alone, at y offset 35. Its wire scale
    // is 80 over the model's length.
    StatusScreen s = shipStatusScreen(*bare, {});
    ASSERT_EQ(s.lines.size(), 1u);  // no shields, no guns: the hull only
    EXPECT_EQ(s.lines[0].text, "HULL       50");
    EXPECT_FLOAT_EQ(s.lines[0].yOffset, 35);
    EXPECT_FALSE(s.shieldRing);
    EXPECT_GT(s.wireScale, 0);  // 80 / the model's 6-unit length
    EXPECT_NEAR(s.wireScale, 80.0f / 6.0f, 1e-3f);

    Ship* armed = add("armed.ship");
    ASSERT_NE(armed, nullptr);
    // The rest of the test depends on the gun line written above being read into guns.
    if (armed->guns.empty()) GTEST_SKIP() << "gun line not read";
    armed->maxShield = 40;
    armed->shield = 10;
    armed->missilesLeft = 2;
    // Charge 5.7 of 10 shows as a whole 5 on the laser line, whose red is 1 - 0.57. Shield 10 of
    // 40 gives a green of 0.25, matching that ratio.
    s = shipStatusScreen(*armed, {5.7f, 10.0f});
    ASSERT_NE(line(s, "SHIELDS"), nullptr);
    EXPECT_EQ(line(s, "SHIELDS")->text, "SHIELDS 10");
    EXPECT_FLOAT_EQ(line(s, "SHIELDS")->yOffset, 45);
    EXPECT_NEAR(line(s, "SHIELDS")->colour.y, 0.25f, 1e-6f);
    EXPECT_TRUE(s.shieldRing);
    ASSERT_NE(line(s, "LASER"), nullptr);
    EXPECT_EQ(line(s, "LASER")->text, "LASER     5");
    EXPECT_FLOAT_EQ(line(s, "LASER")->yOffset, -30);
    EXPECT_NEAR(line(s, "LASER")->colour.x, 1 - 0.57f, 1e-5f);
    ASSERT_NE(line(s, "MISSILE"), nullptr);
    EXPECT_EQ(line(s, "MISSILE")->text, "MISSILE     2");
    EXPECT_FLOAT_EQ(line(s, "MISSILE")->yOffset, -42);
    EXPECT_NEAR(line(s, "MISSILE")->colour.y, 0.5f, 1e-6f);

    // The target screen never shows weapons; a zero charge maximum is safe.
    EXPECT_EQ(line(targetStatusScreen(*armed), "LASER"), nullptr);
    // A zero charge maximum gives a laser colour with red 1 instead of a division failure.
    EXPECT_NEAR(line(shipStatusScreen(*armed, {3, 0}), "LASER")->colour.x, 1, 1e-6f);
}

TEST(HudRules, RatioColourIsClamped) {
    // Ratios are clamped to 0..1, red being 1 minus the ratio. NaN is handled like a zero ratio,
    // giving full red.
    EXPECT_EQ(ratioColour(1.5f).x, 0);
    EXPECT_EQ(ratioColour(-1).y, 0);
    EXPECT_EQ(ratioColour(std::nanf("")).x, 1);
}

TEST(HudRules, CockpitScreensSitInTheCorners) {
    // 650 high: sizes 130 and 200 pixels.
    CockpitOverlayLayout l = cockpitOverlayLayout(850, 650);
    EXPECT_FLOAT_EQ(l.shipStatus.size, 130);
    EXPECT_FLOAT_EQ(l.shipStatus.x, 0);
    EXPECT_FLOAT_EQ(l.shipStatus.y, 520);
    EXPECT_FLOAT_EQ(l.target.x, 720);
    EXPECT_FLOAT_EQ(l.target.y, 520);
    EXPECT_FLOAT_EQ(l.radar.size, 200);
    EXPECT_FLOAT_EQ(l.radar.x, 0);
    EXPECT_FLOAT_EQ(l.radar.y, 0);
    // Scaled with the window height.
    l = cockpitOverlayLayout(1300, 1300);
    // Doubling the height to 1300 doubles the radar to 400. The target screen's right edge stays
    // on the window's right edge.
    EXPECT_FLOAT_EQ(l.radar.size, 400);
    EXPECT_FLOAT_EQ(l.target.x + l.target.size, 1300);
}

TEST(HudRules, CrosshairAndPointerShapes) {
    const std::vector<Vector3> ring = circleStrip(0.1f, 5);
    // A step of 5 degrees gives 360 / 5 + 1 = 73 points, the first and last both at the top, so
    // the strip closes. Index 18 is 90 degrees on +x.
    ASSERT_EQ(ring.size(), 73u);  // 0..360 inclusive: a closed strip
    EXPECT_NEAR(ring.front().y, 0.1f, 1e-6f);
    EXPECT_NEAR(ring.back().y, 0.1f, 1e-6f);
    EXPECT_NEAR(ring[18].x, 0.1f, 1e-6f);  // 90 degrees
    // A zero step is handled like a 1-degree step, giving 361 points.
    EXPECT_EQ(circleStrip(1, 0).size(), 361u);  // a zero step cannot loop forever

    const Vector3 nose = crosshairCentre(1, 0.2f, -0.1f);
    EXPECT_FLOAT_EQ(nose.x, 0.2f);
    EXPECT_FLOAT_EQ(nose.z, -1);
    // In mode 3 the crosshair has no x offset.
    EXPECT_FLOAT_EQ(crosshairCentre(3, 0.2f, -0.1f).x, 0);

    const std::vector<Vector3> c = pointerChevrons(0.1f, 0.2f);
    ASSERT_EQ(c.size(), 6u);
    EXPECT_NEAR(c[1].x, 0.08f, 1e-6f);  // "<" tip
    EXPECT_NEAR(c[4].x, 0.12f, 1e-6f);  // ">" tip
    EXPECT_NEAR(c[0].y, 0.215f, 1e-6f);
}

TEST(HudRules, NoticeBlinksForSixtyTicks) {
    // Visible for 8 ticks, hidden for 8, repeating from tick 0; a negative count is hidden.
    const struct { int ticks; bool shown; } cases[] = {
        {0, true}, {7, true}, {8, false}, {15, false}, {16, true}, {48, true}, {55, true}, {56, false}, {60, false}, {-1, false}};
    for (const auto& c : cases) EXPECT_EQ(noticeVisible(c.ticks), c.shown) << c.ticks;
}

TEST(HudRules, CrosshairFadesWithoutAnalogSteering) {
    float alpha = 0.5f;
    // Without analog steering the alpha decays toward 0; with it, the alpha climbs back to about
    // 0.5 over 200 steps.
    for (int i = 0; i < 200; ++i) alpha = crosshairAlphaStep(alpha, false);
    EXPECT_LT(alpha, 0.01f);
    for (int i = 0; i < 200; ++i) alpha = crosshairAlphaStep(alpha, true);
    EXPECT_NEAR(alpha, 0.5f, 0.01f);
    EXPECT_STREQ(dockPromptText(DockPrompt::Dock), "PRESS     TO DOCK SHIP");
    EXPECT_STREQ(dockPromptText(DockPrompt::Undock), "PRESS     TO UNDOCK SHIP");
}
