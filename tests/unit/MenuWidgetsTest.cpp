// The menu's widget rules: hit tests, hover and click passes, slider
// dragging, text entry, the Connect label and the screen-change animation.
#include <gtest/gtest.h>

#include <vector>

#include "support/TempFolder.h"
#include "ui/MenuIds.h"
#include "ui/MenuSystem.h"

namespace {

// Window size in pixels. Widget fractions scale straight by it, so a 0.1 × 0.05 half size is 100 ×
// 25 px, and y 0.2 sits at 100 px.
constexpr int W = 1000, H = 500;

// Links only connected, the left button and playEffect. The effect entries are recorded in the
// order they are played.
class MenuWidgets : public ::testing::Test {
protected:
    MenuWidgets() {
        MenuLinks links;
        links.connected = [this] { return connected; };
        links.leftButtonDown = [this] { return leftDown; };
        links.playEffect = [this](int entry) { sounds.push_back(entry); };
        menus.link(nullptr, links);
    }

    // Clicks a widget of a screen that is in place, starting a screen change.
    void clickOn(const char* caption, int expectedScreen) {
        const MenuItem* item = menus.findByLabel(caption);
        ASSERT_NE(item, nullptr) << caption;
        menus.hover(item->x * W, item->y * H, W, H);
        ASSERT_EQ(menus.click(), expectedScreen) << caption;
    }
    // The widget once it sits in place on the current screen, or null while
    // the screen leaves or it is still sliding in.
    MenuItem* arrivedWidget(const char* caption) const {
        MenuItem* item = menus.findByLabel(caption);
        return item != nullptr && item->arrived && menus.transition != -1 ? item : nullptr;
    }
    // A 100 × 25 px half-size button. placeNow true puts it at its target at once, while false
    // leaves it to slide in.
    MenuItem* button(float x, float y, int id, bool placeNow = true) {
        return menus.addItem(x, y, 0.1f, 0.05f, "Button", id, placeNow, MenuKindButton);
    }
    // Runs frames without GL until the screen settles.
    void settle(int frames = 200) {
        for (int i = 0; i < frames; ++i) {
            menus.updateConnectLabel();
            menus.animateItems();
            menus.completeScreenChange();
        }
    }

    TempFolder folder;  // screens read cfg/ files
    MenuSystem menus;
    std::vector<int> sounds;
    bool connected = false;
    bool leftDown = false;
};

}  // namespace

// Every edge is exclusive: x 401 and 599 are inside while 400 and 600 are not, and likewise
// 226/274 against 225/275.
TEST_F(MenuWidgets, BoxTestIsStrictAtEveryEdge) {
    // Centre (500, 250), half size 100 x 25 pixels.
    MenuItem* b = button(0.5f, 0.5f, menu::Creative);
    struct Case {
        float px, py;
        bool inside;
    } cases[] = {
        {500, 250, true},  {401, 250, true},  {599, 250, true},  {500, 226, true},  {500, 274, true},
        {400, 250, false}, {600, 250, false}, {500, 225, false}, {500, 275, false}, {700, 250, false},
    };
    for (const Case& c : cases) {
        b->hitTest(c.px, c.py, W, H);
        EXPECT_EQ(b->hovered, c.inside) << c.px << ", " << c.py;
    }
}

// The Label and Disabled ids silence buttons and check boxes, but text boxes and sliders still
// hover, and a click returns their id. Without a hover, click returns -1.
TEST_F(MenuWidgets, LabelsAndDisabledEntriesNeverHoverUnlessTextBoxOrSlider) {
    for (int kind : {MenuKindButton, MenuKindCheckBox, MenuKindTextBox, MenuKindSlider}) {
        for (int id : {menu::Label, menu::Disabled}) {
            menus.clearItems();
            MenuItem* item = menus.addItem(0.5f, 0.5f, 0.1f, 0.05f, "x", id, true, kind);
            item->value = 0.5f;
            // Over the box for buttons and check boxes and text boxes; over
            // the knob for sliders.
            const float px = kind == MenuKindSlider ? SliderTrack::of(*item, W).knobCentre(0.5f) : 500;
            menus.hover(px, 250, W, H);
            const bool expectHover = kind == MenuKindTextBox || kind == MenuKindSlider;
            EXPECT_EQ(menus.hoveredItem == item, expectHover) << "kind " << kind << " id " << id;
            EXPECT_EQ(menus.click(), expectHover ? id : -1) << "kind " << kind << " id " << id;
        }
    }
}

// For a box spanning 400–600, the value box starts 20 px right of it and runs 350 px, exclusive at
// both ends. Hovering it while unfocused restarts blinkCounter at 15, leaves the caption hover
// false, and a miss leaves the counter untouched.
TEST_F(MenuWidgets, TextBoxValueBoxAndBlinkRestart) {
    // Box 400..600; value box strictly between 620 and 970.
    auto* box = static_cast<MenuTextBox*>(menus.addItem(0.5f, 0.5f, 0.1f, 0.05f, "Name", menu::TextEntry, true,
                                                          MenuKindTextBox));
    box->blinkCounter = 3;
    box->hitTest(620, 250, W, H);
    EXPECT_FALSE(box->valueBoxHovered);
    EXPECT_EQ(box->blinkCounter, 3);
    box->hitTest(621, 250, W, H);
    EXPECT_TRUE(box->valueBoxHovered);
    EXPECT_FALSE(box->hovered);
    EXPECT_EQ(box->blinkCounter, 15);
    box->hitTest(969, 274, W, H);
    EXPECT_TRUE(box->valueBoxHovered);
    box->hitTest(970, 250, W, H);
    EXPECT_FALSE(box->valueBoxHovered);

    // A focused box keeps its caret rhythm while the pointer moves over it.
    box->focused = true;
    box->blinkCounter = 7;
    box->hitTest(700, 250, W, H);
    EXPECT_EQ(box->blinkCounter, 7);
}

// The knob is hit only strictly within 10 px of its centre: 690.5 hits and 690 misses.
TEST_F(MenuWidgets, SliderKnobHitTest) {
    // Track starts at 600 + 10 = 610, is 450 long; value 0.2 puts the knob at 700.
    MenuItem* s = menus.addItem(0.5f, 0.5f, 0.1f, 0.05f, "Music", menu::MusicSlider, true, MenuKindSlider);
    s->value = 0.2f;
    const SliderTrack track = SliderTrack::of(*s, W);
    EXPECT_FLOAT_EQ(track.start, 610);
    EXPECT_FLOAT_EQ(track.length, 450);
    for (auto [px, hit] : {std::pair{700.0f, true}, {690.5f, true}, {709.5f, true}, {690.0f, false}, {710.0f, false}}) {
        s->hitTest(px, 250, W, H);
        EXPECT_EQ(s->hovered, hit) << px;
    }
    s->hitTest(500, 250, W, H);  // over the box, not the knob
    EXPECT_FALSE(s->hovered);
}

// While the button is held, a hover strictly inside 610–1060 and the box's height band sets value
// = (px − 610) / 450: 835 gives 225 / 450 = 0.5, and 611 gives 1/450. pressedSlider reports the id
// and value only while held.
TEST_F(MenuWidgets, PressingOnTheTrackMovesTheKnobAndPinsOnlyInsideTheSpan) {
    MenuItem* s = menus.addItem(0.5f, 0.5f, 0.1f, 0.05f, "Music", menu::MusicSlider, true, MenuKindSlider);
    int id = 0;
    float v = 0;

    menus.hover(835, 250, W, H);  // released: nothing moves
    EXPECT_FLOAT_EQ(s->value, 0.0f);
    EXPECT_FALSE(menus.pressedSlider(id, v));

    leftDown = true;
    menus.hover(835, 250, W, H);  // halfway along 610..1060
    EXPECT_FLOAT_EQ(s->value, 0.5f);
    ASSERT_TRUE(menus.pressedSlider(id, v));
    EXPECT_EQ(id, menu::MusicSlider);
    EXPECT_FLOAT_EQ(v, 0.5f);

    menus.hover(1059.9f, 250, W, H);
    EXPECT_NEAR(s->value, 1.0f, 1e-3);
    menus.hover(1060, 250, W, H);  // the end itself is outside the span: last value stays
    EXPECT_NEAR(s->value, 1.0f, 1e-3);
    menus.hover(611, 250, W, H);
    EXPECT_NEAR(s->value, 1.0f / 450, 1e-5);
    menus.hover(300, 250, W, H);  // left of the track: unchanged
    EXPECT_NEAR(s->value, 1.0f / 450, 1e-5);
    menus.hover(835, 280, W, H);  // above the band: unchanged
    EXPECT_NEAR(s->value, 1.0f / 450, 1e-5);
}

// Dragging follows the slider id: a button with FovSlider's id moves to 0.5. The Creative button
// at 100 px, without a slider id, keeps 0.
TEST_F(MenuWidgets, AnySliderIdDragsByItsTrackWhateverItsKind) {
    MenuItem* plain = button(0.5f, 0.5f, menu::FovSlider);
    MenuItem* other = button(0.5f, 0.2f, menu::Creative);
    leftDown = true;
    menus.hover(835, 250, W, H);
    EXPECT_FLOAT_EQ(plain->value, 0.5f);
    menus.hover(835, 100, W, H);
    EXPECT_FLOAT_EQ(other->value, 0.0f);
}

// Entering plays entry 0 and leaving plays 1. Both fire while the list is walked in order, so
// moving right gives the first widget's leave (1) before the second's enter (0), and moving back
// gives the first's enter (0) before the second's leave (1).
TEST_F(MenuWidgets, HoverSoundsFollowListOrder) {
    button(0.3f, 0.5f, menu::Creative);
    button(0.7f, 0.5f, menu::QuitGame);
    menus.hover(300, 250, W, H);
    EXPECT_EQ(sounds, (std::vector<int>{0}));
    menus.hover(300, 250, W, H);  // staying put is silent
    EXPECT_EQ(sounds.size(), 1u);
    sounds.clear();
    menus.hover(700, 250, W, H);  // straight from the first onto the second
    EXPECT_EQ(sounds, (std::vector<int>{1, 0}));
    sounds.clear();
    // Moving the other way: the first widget (entered) is earlier in the list.
    menus.hover(300, 250, W, H);
    EXPECT_EQ(sounds, (std::vector<int>{0, 1}));
}

TEST_F(MenuWidgets, ClickFocusesOnlyThroughTheValueBoxAndSwitchesScreens) {
    auto* box = static_cast<MenuTextBox*>(menus.addItem(0.3f, 0.5f, 0.1f, 0.05f, "Name", menu::TextEntry, true,
                                                          MenuKindTextBox));
    MenuItem* options = button(0.5f, 0.2f, menu::OptionsScreen);

    // A click on the caption box returns the TextEntry id but gives no focus.
    menus.hover(300, 250, W, H);  // on the caption box
    EXPECT_EQ(menus.click(), menu::TextEntry);
    EXPECT_EQ(menus.focusedBox, nullptr);
    EXPECT_FALSE(box->focused);

    menus.hover(500, 250, W, H);  // on the value box (420..770)
    EXPECT_EQ(menus.click(), -1) << "the value box is not the widget's hover area";
    EXPECT_EQ(menus.focusedBox, box);
    EXPECT_TRUE(box->focused);

    // Clicking empty space clears focus and starts no screen change, so transition stays 0.
    menus.hover(10, 10, W, H);  // nowhere: only focus changes
    EXPECT_EQ(menus.click(), -1);
    EXPECT_EQ(menus.focusedBox, nullptr);
    EXPECT_EQ(menus.transition, 0);

    menus.hover(500, 100, W, H);
    EXPECT_EQ(menus.click(), menu::OptionsScreen);
    EXPECT_EQ(menus.pendingScreen, menu::OptionsScreen);
    EXPECT_EQ(menus.transition, -1);
    // The clicked button's target becomes the rest height, so it heads off with the leaving
    // screen.
    EXPECT_FLOAT_EQ(options->targetY, MenuItem::kRestY);
}

// Typing accepts 17 characters, 'a' through 'q', and then typeChar returns false. Twenty erases on
// a 17-character box show that erasing past empty does nothing.
TEST_F(MenuWidgets, TypingStopsAtSeventeenCharactersAndErasingAnEmptyBoxIsHarmless) {
    auto* box = static_cast<MenuTextBox*>(menus.addItem(0.3f, 0.5f, 0.1f, 0.05f, "Name", menu::TextEntry, true,
                                                          MenuKindTextBox));
    EXPECT_FALSE(menus.typeChar('a')) << "no box focused";
    menus.hover(500, 250, W, H);
    menus.click();
    for (int i = 0; i < 40; ++i) menus.typeChar(static_cast<char>('a' + i % 26));
    EXPECT_EQ(box->text, "abcdefghijklmnopq");
    EXPECT_FALSE(menus.typeChar('z'));
    for (int i = 0; i < 20; ++i) menus.eraseChar();
    EXPECT_EQ(box->text, "");

    // A preset longer than a typed name is kept, and typing adds nothing.
    box->setText(std::string(300, 'x'));
    // setText cuts the 300 characters at kTextCapacity. That is above the typed limit, so typing
    // is refused.
    EXPECT_EQ(box->text.size(), MenuItem::kTextCapacity);
    EXPECT_FALSE(menus.typeChar('y'));
}

TEST_F(MenuWidgets, EasingArrivesWithinTheTolerance) {
    // With placeNow false the button starts at kRestY. Each animate step must move it strictly
    // closer, and it must arrive within kArrivedWithin after 6 to 29 steps.
    MenuItem* b = button(0.5f, 0.1f, menu::Creative, false);
    EXPECT_FLOAT_EQ(b->y, MenuItem::kRestY);
    int frames = 0;
    while (!b->arrived && frames < 100) {
        const float before = std::fabs(b->y - b->targetY);
        b->animate();
        EXPECT_LT(std::fabs(b->y - b->targetY), before);
        ++frames;
    }
    EXPECT_TRUE(b->arrived);
    EXPECT_LT(std::fabs(b->y - 0.1f), MenuItem::kArrivedWithin);
    EXPECT_GT(frames, 5);
    EXPECT_LT(frames, 30);
}

// showFirstScreen places every widget at its target with transition 0. showScreen keeps the old
// widgets for at least one frame. The new screen is then built with transition 1, every widget at
// the rest height and not yet arrived.
TEST_F(MenuWidgets, FirstScreenIsPlacedAtOnceAndLaterScreensSlideIn) {
    menus.showFirstScreen();
    ASSERT_NE(menus.firstItem(), nullptr);
    EXPECT_EQ(menus.firstItem()->label, "SinglePlayer");
    for (MenuItem* it = menus.firstItem(); it; it = it->next.get()) {
        EXPECT_EQ(it->y, it->targetY);
        EXPECT_TRUE(it->arrived) << it->label;
    }
    EXPECT_EQ(menus.transition, 0);

    menus.showScreen(menu::OptionsScreen);
    menus.updateConnectLabel();
    menus.animateItems();
    menus.completeScreenChange();
    EXPECT_EQ(menus.firstItem()->label, "SinglePlayer") << "still leaving";
    settle(1);
    for (int i = 0; i < 100 && menus.firstItem()->label == "SinglePlayer"; ++i) settle(1);
    ASSERT_EQ(menus.firstItem()->label, "Options");
    EXPECT_EQ(menus.transition, 1);
    for (MenuItem* it = menus.firstItem(); it; it = it->next.get()) {
        EXPECT_FLOAT_EQ(it->y, MenuItem::kRestY);
        EXPECT_FALSE(it->arrived) << it->label;
    }
}

// Only a widget that has arrived may highlight. During the slide, the one sound is the clicked
// SinglePlayer button's unhover; widgets passing under the pointer stay silent. Once New Game
// arrives, the same hover highlights it and plays the hover sound.
TEST_F(MenuWidgets, ASlidingScreenHighlightsOnlyTheWidgetThatHasArrived) {
    menus.showFirstScreen();
    clickOn("SinglePlayer", menu::SinglePlayerScreen);
    sounds.clear();
    // The pointer rests where "New Game" is going: "MultiPlayer" leaves
    // through that spot, and "Load Game" slides through it on its way down.
    const float px = 0.5f * W, py = 0.5f * H;
    int frames = 0;
    for (; frames < 200 && arrivedWidget("New Game") == nullptr; ++frames) {
        menus.hover(px, py, W, H);
        EXPECT_EQ(menus.highlighted(), nullptr) << "frame " << frames;
        settle(1);
    }
    MenuItem* newGame = arrivedWidget("New Game");
    ASSERT_NE(newGame, nullptr);
    EXPECT_EQ(sounds, (std::vector<int>{MenuSystem::kUnhoverSound})) << "only the clicked button lets go";
    menus.hover(px, py, W, H);
    EXPECT_EQ(menus.highlighted(), newGame);
    EXPECT_EQ(sounds, (std::vector<int>{MenuSystem::kUnhoverSound, MenuSystem::kHoverSound}));
}

TEST_F(MenuWidgets, ClicksWhileTheMenuSlidesActOnNothingUntilTheWidgetHasArrived) {
    struct Case {
        const char* screenButton;
        int screen;
        const char* target;
        float px;  // on the target's box, or on its value box
        int id;    // what the click returns once the target sits in place
        bool focuses;
    } cases[] = {
        // Load Game slides through New Game's place; clicked, it would leave again.
        {"SinglePlayer", menu::SinglePlayerScreen, "New Game", 0.5f, menu::NewGame, false},
        // The address box slides through the name's value box.
        {"MultiPlayer", menu::MultiPlayerScreen, "Player Name", 0.8f, -1, true},
    };
    // Both targets sit on the middle row.
    const float py = 0.5f * H;
    // For every slide frame, a click must return -1, focus nothing and leave pendingScreen
    // unchanged. Once the target arrives, the same click acts normally.
    for (const Case& c : cases) {
        menus.showFirstScreen();
        clickOn(c.screenButton, c.screen);
        int frames = 0;
        for (; frames < 200 && arrivedWidget(c.target) == nullptr; ++frames) {
            menus.hover(c.px * W, py, W, H);
            EXPECT_EQ(menus.click(), -1) << c.target << " frame " << frames;
            EXPECT_EQ(menus.focusedBox, nullptr) << c.target << " frame " << frames;
            EXPECT_EQ(menus.pendingScreen, c.screen) << c.target << " frame " << frames;
            settle(1);
        }
        MenuItem* target = arrivedWidget(c.target);
        ASSERT_NE(target, nullptr) << c.target;
        menus.hover(c.px * W, py, W, H);
        EXPECT_EQ(menus.click(), c.id) << c.target;
        EXPECT_EQ(menus.focusedBox == target, c.focuses) << c.target;
    }
}

TEST_F(MenuWidgets, SlidersDragOnlyInPlaceAndNeverWhileTheirScreenLeaves) {
    menus.showFirstScreen();
    clickOn("Options", menu::OptionsScreen);
    // Held on the Sound slider's track, 0.9 along: the Music slider slides
    // through that row on its way up before the Sound slider has arrived.
    leftDown = true;
    // The Sound slider at x 0.43 has its box end at 510, so its track starts at 520, and 0.9 of
    // 450 puts the pointer at 925. The row is 337.5 px.
    const float soundRow = 0.675f * H, along = 520 + 0.9f * 450;
    int frames = 0, id = 0;
    float value = 0;
    for (; frames < 200 && arrivedWidget("Sound") == nullptr; ++frames) {
        menus.hover(along, soundRow, W, H);
        EXPECT_FALSE(menus.pressedSlider(id, value)) << "frame " << frames;
        settle(1);
    }
    ASSERT_NE(arrivedWidget("Sound"), nullptr);
    // Neither slider moved while the Music slider passed through the row.
    EXPECT_FLOAT_EQ(menus.valueOf(menu::MusicSlider), 0.5f);
    EXPECT_FLOAT_EQ(menus.valueOf(menu::SoundSlider), 0.5f);
    menus.hover(along, soundRow, W, H);
    EXPECT_NEAR(menus.valueOf(menu::SoundSlider), 0.9f, 1e-4);
    ASSERT_TRUE(menus.pressedSlider(id, value));
    EXPECT_EQ(id, menu::SoundSlider);

    // Leaving: held on the FOV slider's track as it slides away.
    leftDown = false;
    settle();
    clickOn("Back", menu::MainScreen);
    leftDown = true;
    const float fovBefore = menus.valueOf(menu::FovSlider);
    // Until the FOV slider is removed, holding on its track while it leaves must neither move it
    // nor report a pressed slider.
    for (frames = 0; frames < 200 && menus.findById(menu::FovSlider) != nullptr; ++frames) {
        menus.hover(along, 0.525f * H, W, H);
        EXPECT_FLOAT_EQ(menus.valueOf(menu::FovSlider), fovBefore) << "frame " << frames;
        EXPECT_FALSE(menus.pressedSlider(id, value)) << "frame " << frames;
        settle(1);
    }
    EXPECT_EQ(menus.findById(menu::FovSlider), nullptr);
}

// showScreen is called while SinglePlayer is still sliding in. The loop animates items itself, so
// completeScreenChange is checked on every frame in which some widget has not arrived.
TEST_F(MenuWidgets, ScreenChangeDuringASlideInWaitsForEveryWidgetAtRest) {
    menus.showFirstScreen();
    menus.showScreen(menu::SinglePlayerScreen);
    for (int i = 0; i < 100 && !menus.findByLabel("New Game"); ++i) settle(1);
    ASSERT_NE(menus.findByLabel("New Game"), nullptr);
    // A few frames into the slide-in, leave again.
    menus.animateItems();
    menus.animateItems();
    menus.showScreen(menu::OptionsScreen);
    int frames = 0;
    while (menus.firstItem()->label != "Options" && frames < 100) {
        for (MenuItem* it = menus.firstItem(); it; it = it->next.get()) it->animate();
        bool all = true;
        for (MenuItem* it = menus.firstItem(); it; it = it->next.get()) all = all && it->arrived;
        menus.completeScreenChange();
        if (!all) {
            EXPECT_NE(menus.firstItem()->label, "Options") << "built before every widget arrived";
        }
        ++frames;
    }
    EXPECT_EQ(menus.firstItem()->label, "Options");
}

TEST_F(MenuWidgets, ConnectLabelPhasesAndFailureReturnsToIdle) {
    menus.clearItems();
    menus.buildScreen(menu::MultiPlayerScreen, true);
    MenuItem* connect = menus.connectButton;
    ASSERT_NE(connect, nullptr);
    EXPECT_EQ(connect->label, "Connect");

    menus.hover(500, 0.3f * H, W, H);
    // Clicking Connect sets connectState to 1.
    EXPECT_EQ(menus.click(), menu::Connect);
    EXPECT_EQ(menus.connectState, 1);
    std::vector<std::string> labels;
    // Sampling every 8 frames shows one more dot per step from zero to four, with the cycle back
    // to the bare word at frame 40.
    for (int frame = 0; frame < 48; ++frame) {
        menus.updateConnectLabel();
        if (frame % 8 == 0) labels.push_back(connect->label);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Connecting", "Connecting.", "Connecting..", "Connecting...",
                                                "Connecting....", "Connecting"}));

    for (auto [state, text] : {std::pair{2, "Connected"}, {-2, "Server Busy"}, {-3, "Wrong Server Version"}}) {
        menus.connectState = state;
        menus.updateConnectLabel();
        EXPECT_EQ(connect->label, text);
    }

    // State -1 shows "Failure!". From a counter of 0, that lasts 61 calls before the state leaves
    // -1, and the next call restores "Connect".
    menus.connectState = -1;
    menus.connectLabelCounter = 0;
    int frames = 0;
    while (menus.connectState == -1 && frames < 100) {
        menus.updateConnectLabel();
        EXPECT_EQ(connect->label, "Failure!");
        ++frames;
    }
    EXPECT_EQ(frames, 61);
    menus.updateConnectLabel();
    EXPECT_EQ(connect->label, "Connect");
}

// After the screen change, focusedBox and connectButton are null. The calls that use them then run
// without effect.
TEST_F(MenuWidgets, LeavingAScreenForgetsEveryPointerIntoIt) {
    menus.clearItems();
    menus.buildScreen(menu::MultiPlayerScreen, true);
    menus.hover(0.65f * W, 0.5f * H, W, H);  // the player-name value box
    menus.click();
    ASSERT_NE(menus.focusedBox, nullptr);
    ASSERT_NE(menus.connectButton, nullptr);

    menus.showScreen(menu::MainScreen);
    settle();
    EXPECT_EQ(menus.firstItem()->label, "SinglePlayer");
    EXPECT_EQ(menus.focusedBox, nullptr);
    EXPECT_EQ(menus.connectButton, nullptr);
    EXPECT_FALSE(menus.typeChar('a'));
    menus.eraseChar();
    menus.updateConnectLabel();

    // New widgets still append at the end of the list.
    MenuItem* added = menus.addItem(0.1f, 0.1f, 0.05f, 0.05f, "Late", menu::Label, true, MenuKindButton);
    MenuItem* last = menus.firstItem();
    while (last->next) last = last->next.get();
    EXPECT_EQ(last, added);
}

// Removing the hovered last widget clears hoveredItem and moves lastItem back to b, so a click
// returns -1 and the next addItem links after b. Removing the head moves firstItem to b.
TEST_F(MenuWidgets, RemovingAWidgetKeepsTheListAndPointersSound) {
    MenuItem* a = button(0.2f, 0.5f, menu::Creative);
    MenuItem* b = button(0.5f, 0.5f, menu::QuitGame);
    MenuItem* c = button(0.8f, 0.5f, menu::OptionsScreen);
    menus.hover(800, 250, W, H);
    ASSERT_EQ(menus.hoveredItem, c);
    menus.removeItem(c);
    EXPECT_EQ(menus.hoveredItem, nullptr);
    EXPECT_EQ(menus.lastItem, b);
    EXPECT_EQ(menus.click(), -1);
    MenuItem* d = button(0.8f, 0.2f, menu::Label);
    EXPECT_EQ(b->next.get(), d);
    menus.removeItem(a);
    EXPECT_EQ(menus.firstItem(), b);
    EXPECT_EQ(menus.itemCount(), 2);
}

// For RadioEntry widgets, selecting one clears others that share its y (a row) or its x (a
// column). One sharing neither stays selected.
TEST_F(MenuWidgets, RadioSelectionWorksPerRowAndColumn) {
    MenuItem* service = button(0.15f, 0.5f, menu::RadioEntry);
    MenuItem* pirate = button(0.35f, 0.5f, menu::RadioEntry);
    MenuItem* entryA = button(0.8f, 0.89f, menu::RadioEntry);
    MenuItem* entryB = button(0.8f, 0.83f, menu::RadioEntry);

    menus.hover(150, 250, W, H);
    menus.click();
    EXPECT_TRUE(service->selected);
    menus.hover(350, 250, W, H);
    menus.click();
    EXPECT_TRUE(pirate->selected);
    EXPECT_FALSE(service->selected) << "same row";

    menus.hover(800, 0.89f * H, W, H);
    menus.click();
    EXPECT_TRUE(entryA->selected);
    EXPECT_TRUE(pirate->selected) << "different row and column";
    menus.hover(800, 0.83f * H, W, H);
    menus.click();
    EXPECT_TRUE(entryB->selected);
    EXPECT_FALSE(entryA->selected) << "same column";

    // hoveredItem is still entryB, so this click hits it again.
    menus.click();  // clicking a selected entry again clears it
    EXPECT_FALSE(entryB->selected);
}

// While connected, building the multiplayer screen yields the characters screen. Picking Pirate
// fills the empty Char Name box with some name no longer than kTypedCapacity.
TEST_F(MenuWidgets, SelectingAFactionFillsTheCharacterName) {
    connected = true;
    menus.clearItems();
    menus.buildScreen(menu::MultiPlayerScreen, true);  // the characters screen while connected
    ASSERT_EQ(menus.firstItem()->label, "Disconnect");
    const std::string* name = menus.textOf("Char Name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(*name, "");
    menus.hover(0.35f * W, 0.5f * H, W, H);  // "Pirate"
    menus.click();
    EXPECT_FALSE(name->empty());
    EXPECT_LE(name->size(), MenuTextBox::kTypedCapacity);
}

// The Veteran caption appears without a difficulty link. A partial caption finds the Nebulae
// slider. valueOf gives 0 for an id with no widget, and both finders return null for an unknown
// caption.
TEST_F(MenuWidgets, FindersAndValues) {
    menus.clearItems();
    menus.buildScreen(menu::OptionsScreen, true);
    EXPECT_EQ(menus.findById(menu::DifficultyValue)->label, "Veteran");
    EXPECT_EQ(menus.findByLabel("Nebu")->id, menu::NebulaeSlider);
    EXPECT_FLOAT_EQ(menus.valueOf(menu::NebulaeSlider), 0.6f);
    EXPECT_FLOAT_EQ(menus.valueOf(menu::Launch), 0.0f);
    EXPECT_EQ(menus.findByLabel("Nothing like it"), nullptr);
    EXPECT_EQ(menus.textOf("Nothing like it"), nullptr);
}
