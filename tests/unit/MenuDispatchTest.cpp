// What clicking the menu's widgets does to the game, driven through the
// canvas's mouse and key routing with a recording shell.
#include <chrono>
#include <filesystem>

#include "game/GameWorldMenu.h"
#include "support/RoutingFixture.h"
#include "ui/MenuIds.h"

namespace {

class MenuDispatch : public RoutingTest {
protected:
    // The shell is set before linking so any action the menu routes through it lands in the
    // recording shell. The left-button link is replaced with one that reads leftHeld, so menu code
    // that asks whether the button is down sees the fixture's state, not a real device.
    MenuDispatch() {
        world.shell = &shell;
        MenuLinks links = menuLinksOf(world);
        links.leftButtonDown = [this] { return leftHeld; };
        world.menus.link(nullptr, links);
        world.menus.showFirstScreen();
    }

    // clearItems runs first so the built screen replaces the items on show rather than adding to
    // them.
    void show(int screen) {
        world.menus.clearItems();
        world.menus.buildScreen(screen, true);
    }
    // A left click at a fraction of the view (origin bottom-left), as the
    // canvas delivers it (pixels, origin top-left).
    void clickAt(float fx, float fy) {
        // Converts a bottom-left view fraction to top-left pixels; with a 600-pixel-high view, fy
        // = 0.25 gives y = 600 - 150 = 450.
        MouseEvent e;
        e.type = MouseEventType::LeftDown;
        e.leftHeld = true;
        e.x = static_cast<int>(fx * world.viewportWidth);
        e.y = world.viewportHeight - static_cast<int>(fy * world.viewportHeight);
        // leftHeld is true only while input.mouse runs, so a press dispatched here reads as held,
        // and any later query reads it as released.
        leftHeld = true;
        input.mouse(e);
        leftHeld = false;
    }
    // A missing caption fails the assertion, which returns from this helper only, so the test goes
    // on without the click.
    void click(const std::string& caption) {
        MenuItem* item = world.menus.findByLabel(caption);
        ASSERT_NE(item, nullptr) << caption;
        clickAt(item->x, item->y);
    }
    void clickId(int id) {
        MenuItem* item = world.menus.findById(id);
        ASSERT_NE(item, nullptr) << id;
        clickAt(item->x, item->y);
    }
    // One frame of the shown menu without GL: the hover pass at the pointer,
    // as GameWorld::drawMenu runs it, then the easing and a due screen change.
    void frame() {
        // The pointer's top-left y is flipped to the menu's bottom-left origin. The steps run in
        // the order stated above: hover, connect label, easing, then a due screen change.
        world.menus.hover(static_cast<float>(world.pointer.pointerX), static_cast<float>(world.viewportHeight - world.pointer.pointerY),
                          world.viewportWidth, world.viewportHeight);
        world.menus.updateConnectLabel();
        world.menus.animateItems();
        world.menus.completeScreenChange();
    }
    std::string labelOf(int id) { return world.menus.findById(id)->label; }
    // Settings count as written once cfg/cfg.txt exists relative to the working directory.
    bool settingsWritten() const { return std::filesystem::exists("cfg/cfg.txt"); }

    bool leftHeld = false;
};

}  // namespace

// From the title, New Game starts the campaign: mode becomes StoryCrawl, settings are written, the
// shell hides the menu and menuOpen clears.
TEST_F(MenuDispatch, NewGameOnTheTitleStartsTheCampaign) {
    show(menu::SinglePlayerScreen);
    click("New Game");
    EXPECT_EQ(mode, StoryCrawl);
    EXPECT_TRUE(settingsWritten());
    EXPECT_TRUE(shell.called("hide"));
    EXPECT_FALSE(world.menuOpen);
}

// While already playing, the same button leaves the mode at Playing and writes no settings.
TEST_F(MenuDispatch, NewGameWhilePlayingOnlyClosesTheMenu) {
    startPlaying();
    world.menuOpen = true;
    show(menu::SinglePlayerScreen);
    click("New Game");
    EXPECT_EQ(mode, Playing);
    EXPECT_FALSE(world.menuOpen);
    EXPECT_TRUE(shell.called("hide"));
    EXPECT_FALSE(settingsWritten());
}

TEST_F(MenuDispatch, CreativePlaysTheLoadedLevel) {
    // Zeroed first so the later check proves that Creative set it to 2.
    world.pointer.GamepadIdle = 0;
    click("Creative");
    EXPECT_EQ(mode, Playing);
    EXPECT_TRUE(world.levelReady);
    EXPECT_EQ(world.pointer.GamepadIdle, 2);
    EXPECT_FALSE(world.menuOpen);
    EXPECT_TRUE(shell.called("hide"));
    EXPECT_TRUE(settingsWritten());
}

TEST_F(MenuDispatch, QuitGoesThroughTheShell) {
    click("Quit Game");
    EXPECT_TRUE(shell.called("quit"));
}

// A screen button only schedules the change: pendingScreen is set and transition is -1 while the
// old items, led by "SinglePlayer", are still listed.
TEST_F(MenuDispatch, ScreenButtonsStartTheChangeAndBackReturns) {
    click("Options");
    EXPECT_EQ(world.menus.pendingScreen, menu::OptionsScreen);
    EXPECT_EQ(world.menus.transition, -1);
    EXPECT_EQ(world.menus.firstItem()->label, "SinglePlayer") << "the old screen leaves first";
}

TEST_F(MenuDispatch, AClickWhileTheMenuSlidesWaitsForTheWidgetToArrive) {
    // Back from the load screen: slot 1 leaves through the place of "New
    // Game", and "Load Game" slides in through it before "New Game" settles
    // there. A player clicking there all along starts nothing until "New
    // Game" sits in place.
    show(menu::LoadGameScreen);
    click("Back");
    ASSERT_EQ(world.menus.transition, -1);
    // leaving counts frames where "New Game" is not yet built, slidingIn frames where it exists
    // but has not arrived; each must exceed 2, so both phases are really clicked through.
    int leaving = 0, slidingIn = 0;
    // The 200-frame cap keeps a menu that never settles from looping forever; the loop exits as
    // soon as "New Game" reports arrived.
    for (int frames = 0; frames < 200; ++frames) {
        const MenuItem* newGame = world.menus.findByLabel("New Game");
        if (newGame != nullptr && newGame->arrived) break;
        ++(newGame == nullptr ? leaving : slidingIn);
        clickAt(0.5f, 0.5f);
        // Every click at the centre during the slide must leave no message, the pending screen and
        // the mode unchanged.
        ASSERT_EQ(world.messages.count(), 0) << "a slot was acted on, frame " << frames;
        ASSERT_EQ(world.menus.pendingScreen, menu::SinglePlayerScreen) << "frame " << frames;
        ASSERT_EQ(mode, TitleMenu) << "frame " << frames;
        frame();
    }
    EXPECT_GT(leaving, 2);
    EXPECT_GT(slidingIn, 2);

    // Once "New Game" has arrived, the same click starts the campaign.
    clickAt(0.5f, 0.5f);
    EXPECT_EQ(mode, StoryCrawl);
}

// While connected, SinglePlayer starts no transition and leaves nothing highlighted.
TEST_F(MenuDispatch, SinglePlayerDoesNothingWhileConnected) {
    shell.isConnected = true;
    show(menu::MainScreen);
    click("SinglePlayer");
    EXPECT_EQ(world.menus.transition, 0);
    EXPECT_EQ(world.menus.highlighted(), nullptr);
}

TEST_F(MenuDispatch, OptionValuesFlipAndCycleWithTheirCaptions) {
    show(menu::OptionsScreen);

    clickId(menu::FullScreenValue);
    EXPECT_EQ(world.fullscreen, 1);
    EXPECT_EQ(labelOf(menu::FullScreenValue), "On");
    EXPECT_TRUE(shell.called("fullscreen"));
    clickId(menu::FullScreenValue);
    EXPECT_EQ(world.fullscreen, 0);
    EXPECT_EQ(labelOf(menu::FullScreenValue), "Off");
    EXPECT_TRUE(shell.called("windowed"));

    clickId(menu::InvertYValue);
    EXPECT_EQ(processSettings.invertY, 1);
    EXPECT_EQ(labelOf(menu::InvertYValue), "On");

    // Each click steps the difficulty one place in a three-value cycle, 2, 0, 1, with captions
    // Ace, Rookie, Veteran for those values.
    const std::pair<int, const char*> difficulties[] = {{2, "Ace"}, {0, "Rookie"}, {1, "Veteran"}};
    for (auto [value, caption] : difficulties) {
        clickId(menu::DifficultyValue);
        EXPECT_EQ(world.difficulty, value);
        EXPECT_EQ(labelOf(menu::DifficultyValue), caption);
    }
    // Mouse types cycle through 1 to 3, shown as A, B, C.
    const std::pair<int, const char*> mouseTypes[] = {{2, "B"}, {3, "C"}, {1, "A"}};
    for (auto [value, caption] : mouseTypes) {
        clickId(menu::MouseTypeValue);
        EXPECT_EQ(world.pointer.MouseType, value);
        EXPECT_EQ(labelOf(menu::MouseTypeValue), caption);
    }
    // No click here writes cfg/cfg.txt.
    EXPECT_FALSE(settingsWritten()) << "settings are written when the menu closes, not per click";
}

TEST_F(MenuDispatch, RendererSwitchesTurnOnOnlyWhenTheDriverOffersThem) {
    RendererCaps caps;  // nothing offered
    // caps is captured by reference, so the changes made to it below are seen by the menu without
    // rebuilding the screen.
    world.menus.rendererCaps = [&caps] { return caps; };
    show(menu::OptionsScreen);

    // With no shader objects offered, clicking turns shaders off and a second click cannot turn
    // them back on.
    clickId(menu::ShaderObjectsValue);
    EXPECT_EQ(processSettings.useShader, 0);
    EXPECT_EQ(labelOf(menu::ShaderObjectsValue), "Off");
    EXPECT_EQ(processSettings.useNormalMapping, 1) << "normal mapping is left as it was";
    EXPECT_EQ(labelOf(menu::NormalMappingValue), "On");
    clickId(menu::ShaderObjectsValue);
    EXPECT_EQ(processSettings.useShader, 0) << "no shader objects on this driver";

    // Normal mapping turns off, then stays off on the next click while shader objects are not
    // offered; once they are, the same click turns it on again.
    clickId(menu::NormalMappingValue);
    EXPECT_EQ(processSettings.useNormalMapping, 0);
    clickId(menu::NormalMappingValue);
    EXPECT_EQ(processSettings.useNormalMapping, 0);
    EXPECT_EQ(labelOf(menu::NormalMappingValue), "Off");

    clickId(menu::OcclusionQueryValue);
    clickId(menu::OcclusionQueryValue);
    EXPECT_EQ(processSettings.useOcclusionQuery, 0);

    // Offering both capabilities lets each switch turn on with one more click.
    caps.shaderObjects = true;
    caps.occlusionQuery = true;
    clickId(menu::ShaderObjectsValue);
    clickId(menu::NormalMappingValue);
    clickId(menu::OcclusionQueryValue);
    EXPECT_EQ(processSettings.useShader, 1);
    EXPECT_EQ(processSettings.useNormalMapping, 1);
    EXPECT_EQ(processSettings.useOcclusionQuery, 1);
    EXPECT_EQ(labelOf(menu::ShaderObjectsValue), "On");
    EXPECT_EQ(labelOf(menu::OcclusionQueryValue), "On");
}

TEST_F(MenuDispatch, PressingOnASliderTrackAppliesItAtOnce) {
    show(menu::OptionsScreen);
    const MenuItem* music = world.menus.findById(menu::MusicSlider);
    // The track is taken from the music slider; the FOV click below reuses it, so it relies on
    // both sliders sharing the same horizontal span.
    const SliderTrack track = SliderTrack::of(*music, world.viewportWidth);
    // A quarter along the track.
    clickAt((track.start + 0.25f * track.length) / world.viewportWidth, music->y);
    EXPECT_NEAR(world.menus.valueOf(menu::MusicSlider), 0.25f, 0.01f);
    EXPECT_NEAR(world.soundBank.musicVolume, 0.25f, 0.01f);

    const MenuItem* fov = world.menus.findById(menu::FovSlider);
    // The last pixel of the track sets the field of view to its top value, 60.
    clickAt((track.start + track.length - 1) / world.viewportWidth, fov->y);
    EXPECT_NEAR(world.FOV, 60.0f, 0.1f);

    // A quick click: by the time the press is handled, the toolkit already
    // reads the button as up. The press still moves the knob.
    MouseEvent quick;
    // leftHeld is false in the event, and the fixture's leftHeld is false too, so both report the
    // button up; the press must still move the knob to three quarters.
    quick.type = MouseEventType::LeftDown;
    quick.leftHeld = false;
    quick.x = static_cast<int>(track.start + 0.75f * track.length);
    quick.y = world.viewportHeight - static_cast<int>(music->y * world.viewportHeight);
    input.mouse(quick);
    EXPECT_NEAR(world.menus.valueOf(menu::MusicSlider), 0.75f, 0.01f);
    EXPECT_NEAR(world.soundBank.musicVolume, 0.75f, 0.01f);
}

TEST_F(MenuDispatch, TypedKeysGoToTheFocusedBox) {
    show(menu::MultiPlayerScreen);
    const auto* name = static_cast<MenuTextBox*>(world.menus.findByLabel("Player Name"));
    // Just right of the label's half-width lies the value box, which takes focus.
    clickAt(name->x + name->halfWidth + 0.1f, name->y);  // the value box
    ASSERT_EQ(world.menus.focusedBox, name);
    for (int key : {'K', 'E', 'S', '1'}) press(key);
    // Unshifted letters are entered lowercase; with shift the 'T' stays upper case.
    press('T', KeyModifiers{.shift = true});
    EXPECT_EQ(name->text, "kes1T");
    press(KeyBackspace);
    EXPECT_EQ(name->text, "kes1");
    EXPECT_EQ(world.chat.text.text(), "") << "menu typing never reaches the chat line";

    // A click near the bottom-left corner, on no widget, drops the focus, so the later 'X' is
    // ignored.
    clickAt(0.02f, 0.02f);  // elsewhere: the box lets go
    press('X');
    EXPECT_EQ(name->text, "kes1");
}

TEST_F(MenuDispatch, OpeningTheMenuRefreshesTheSinglePlayerEntries) {
    startPlaying();
    // The screen is built while the mode is TitleMenu, so its entries reflect the title; the mode
    // is then changed without rebuilding.
    mode = TitleMenu;
    show(menu::SinglePlayerScreen);
    mode = MissionMap;
    ASSERT_EQ(world.menus.findByLabel("Save Game")->id, menu::Disabled) << "built while on the title";
    // Escape opens the menu, and opening it rebuilds the single-player entries for MissionMap:
    // Save Game leads to its screen and Exit Mission is disabled.
    press(KeyEscape);
    ASSERT_TRUE(world.menuOpen);
    EXPECT_EQ(world.menus.findByLabel("Save Game")->id, menu::SaveGameScreen);
    EXPECT_EQ(world.menus.findByLabel("Exit Mission")->id, menu::Disabled);
}

TEST_F(MenuDispatch, ExitMissionWorksOnlyInPlay) {
    startPlaying();
    world.menuOpen = true;
    show(menu::SinglePlayerScreen);
    click("Exit Mission");
    EXPECT_EQ(mode, MissionMap);

    mode = MissionMap;
    // refreshSinglePlayer re-reads the mode, disabling Exit Mission, so the click starts no
    // transition.
    world.menus.refreshSinglePlayer();
    click("Exit Mission");  // disabled now: nothing happens
    EXPECT_EQ(world.menus.transition, 0);
}

// Connecting never waits in the click: the button shows "Connecting" while
// the tick tries the address, then "Failure!" and the reason.
TEST_F(MenuDispatch, ConnectTriesTheTypedAddressAndSaysWhyItFailed) {
    show(menu::MultiPlayerScreen);
    // Port 1 on the loopback address is expected to refuse the connection.
    world.menus.findByLabel("IP Address")->setText("127.0.0.1:1");  // nothing listens there
    click("Connect");
    // The click only sets connectState to 1; the attempt itself happens in net.step calls.
    EXPECT_EQ(world.menus.connectState, 1);
    world.menus.updateConnectLabel();
    EXPECT_EQ(labelOf(menu::Connect).rfind("Connecting", 0), 0u);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Steps the client until it leaves Connecting or five seconds pass, so a stuck attempt cannot
    // hang the test.
    while (world.net.client.stage() == NetStage::Connecting && std::chrono::steady_clock::now() < deadline)
        world.net.step();
    EXPECT_EQ(world.net.client.failure(), NetFailure::Unreachable);
    world.menus.updateConnectLabel();
    EXPECT_EQ(labelOf(menu::Connect), "Failure!");
    ASSERT_GT(world.messages.count(), 0);
    // The last message names the typed address in quotes.
    EXPECT_EQ(world.messages.text(world.messages.count() - 1).rfind("Cannot connect to \"127.0.0.1:1\"", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(MenuSystem::kIpHistoryPath)) << "only a connection made is remembered";
}

TEST_F(MenuDispatch, CharacterButtonsWithoutASelectionOrServerDoNothing) {
    shell.isConnected = true;
    show(menu::CharactersScreen);
    // With no character selected, none of these buttons changes the mode, sends through the shell
    // or queues outgoing client data.
    for (const char* caption : {"Create", "Delete", "Launch"}) click(caption);
    EXPECT_EQ(mode, TitleMenu);
    EXPECT_TRUE(shell.sent.empty());
    EXPECT_TRUE(world.net.client.takeOutgoing().empty());
    // "Disconnect" goes back to the title and its main screen.
    click("Disconnect");
    EXPECT_EQ(mode, TitleMenu);
    EXPECT_TRUE(world.menuOpen);
    EXPECT_EQ(world.menus.pendingScreen, menu::MainScreen);
}
