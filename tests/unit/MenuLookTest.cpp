// Fade, colours and caption placement of menu widgets.
#include <gtest/gtest.h>

#include "ui/MenuIds.h"
#include "ui/MenuItem.h"
#include "ui/MenuLook.h"

namespace {

std::unique_ptr<MenuItem> widget(float y, float targetY, int id = 1) {
    auto item = makeMenuItem(MenuKindButton);
    item->x = 0.5f;
    item->y = y;
    item->targetY = targetY;
    item->id = id;
    return item;
}

}  // namespace

// Each case fixes widgetAlpha for one transition: -1 while a screen leaves, 1 while one enters, 0
// for the first screen. When leaving toward a target of 0.6, alpha falls from opaque to zero as y
// rises to the target, and it stays at zero above it. When entering with a target of 0.1, alpha
// rises as y falls to the target, so y 0.2 gives half. An item still below its target is opaque at
// once, and transition 0 ignores the position entirely.
TEST(MenuLook, FadeWhileLeavingEnteringAndShown) {
    struct Case {
        float y, targetY;
        int transition;
        float alpha;
    } cases[] = {
        {0.1f, 0.6f, -1, 1.0f},   // far below the rest height: still opaque
        {0.5f, 0.6f, -1, 0.5f},   // nearly there: half faded
        {0.6f, 0.6f, -1, 0.0f},   // at rest: gone
        {0.8f, 0.6f, -1, 0.0f},   // above the rest height: never negative
        {0.6f, 0.1f, 1, 0.0f},    // entering from far above its place
        {0.2f, 0.1f, 1, 0.5f},
        {0.1f, 0.1f, 1, 1.0f},    // in place
        {0.6f, 0.9f, 1, 1.0f},    // entering from below is opaque at once
        {0.3f, 0.1f, 0, 1.0f},    // the first screen never fades
    };
    for (const Case& c : cases) {
        auto item = widget(c.y, c.targetY);
        // Streaming the y and target pair names the failing case, because the cases are otherwise
        // anonymous.
        EXPECT_NEAR(widgetAlpha(*item, c.transition), c.alpha, 1e-5) << c.y << " -> " << c.targetY;
    }
}

// The box colour takes the passed alpha only in the plain state. The caption alpha depends on the
// transition: 1 forces full opacity, and -1 uses the passed 0.3.
TEST(MenuLook, ButtonColoursBySelectionHoverAndDisabled) {
    auto item = widget(0.5f, 0.5f);
    EXPECT_EQ(buttonBoxColour(*item, 0.3f), (MenuColour{1, 1, 1, 0.3f}));
    EXPECT_EQ(buttonCaptionColour(*item, 0.3f, 1), (MenuColour{0.5f, 1, 0.5f, 1}));
    EXPECT_EQ(buttonCaptionColour(*item, 0.3f, -1), (MenuColour{0.5f, 1, 0.5f, 0.3f}));

    // Hovering replaces the passed alpha with a fixed 0.9 grey and darkens the green caption.
    item->hovered = true;
    EXPECT_EQ(buttonBoxColour(*item, 0.3f), (MenuColour{0.5f, 0.5f, 0.5f, 0.9f}));
    EXPECT_EQ(buttonCaptionColour(*item, 0.3f, 1), (MenuColour{0.2f, 0.5f, 0.2f, 1}));

    // A widget with the Disabled id gets the same grey box as a hovered one, even with alpha 1.
    auto disabled = widget(0.5f, 0.5f, menu::Disabled);
    EXPECT_EQ(buttonBoxColour(*disabled, 1), (MenuColour{0.5f, 0.5f, 0.5f, 0.9f}));

    item->selected = true;  // selection wins over everything
    // Hover is still set here, so the opaque yellow must override both the hover grey and the
    // passed alpha.
    EXPECT_EQ(buttonBoxColour(*item, 0.3f), (MenuColour{1, 1, 0, 1}));
    EXPECT_EQ(buttonCaptionColour(*item, 0.3f, -1), (MenuColour{1, 1, 0, 1}));
}

// The caption is shifted left by its character count over 95 of the width. For "Options", 7
// characters at width 950 gives 950 × (0.5 − 0.0737) ≈ 405 px. It sits at 0.52 of the height, so
// 650 gives 338, and its scale is 18.
TEST(MenuLook, CaptionsCentreByLengthAndConnectingKeepsItsPlace) {
    auto item = widget(0.5f, 0.5f);
    item->setLabel("Options");  // 7 characters
    const TextPlacement p = captionPlacement(*item, 950, 650);
    EXPECT_NEAR(p.x, 950 * (0.5f - 7 / 95.0f), 1e-3);
    EXPECT_NEAR(p.y, 650 * 0.52f, 1e-3);
    EXPECT_NEAR(p.scale, 18.0f, 1e-4);

    // Labels with trailing dots must share the x of plain "Connecting", so the word stays still
    // while the dots animate.
    item->setLabel("Connecting");
    const float base = captionPlacement(*item, 950, 650).x;
    for (const char* dots : {"Connecting.", "Connecting....", "Connecting.."}) {
        item->setLabel(dots);
        EXPECT_FLOAT_EQ(captionPlacement(*item, 950, 650).x, base) << dots;
    }
}

// Frames 0–14 are off and 15–29 are on, then the pattern repeats from 30. The count and the four
// boundary checks pin both the phase and the period.
TEST(MenuLook, CaretBlinksFifteenFramesOnAndOff) {
    int on = 0;
    for (int frame = 0; frame < 30; ++frame) on += caretVisible(frame);
    EXPECT_EQ(on, 15);
    EXPECT_FALSE(caretVisible(14));
    EXPECT_TRUE(caretVisible(15));
    EXPECT_TRUE(caretVisible(29));
    EXPECT_FALSE(caretVisible(30));
}
