// Screen contents against their tables, values taken from the settings,
// the single-player refresh, and the files some screens read.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <limits>
#include <fstream>
#include <vector>

#include "config/ProcessSettings.h"
#include "game/AppMode.h"
#include "support/TempFolder.h"
#include "ui/MenuIds.h"
#include "ui/MenuSystem.h"
#include "ui/MenuValueLabels.h"

namespace {

// One expected widget, in list order. expectScreen compares it against targetY rather than y, so a
// row states where the widget comes to rest whatever its animation state.
struct Row {
    const char* caption;
    float x, y, halfWidth, halfHeight;
    int id;
    int kind;
};
// Short aliases for the widget kinds keep each table row of a screen on one line.
constexpr int B = MenuKindButton, T = MenuKindTextBox, S = MenuKindSlider;

// Wires a MenuSystem to plain members through MenuLinks. A test changes a member and rebuilds a
// screen to see the setting reflected.
class MenuScreens : public ::testing::Test {
protected:
    MenuScreens() {
        // processSettings is global. It is reset both here and in the destructor, so a test that
        // changes invertY or useShader cannot affect the next one.
        processSettings = ProcessSettings();
        links.difficulty = &difficulty;
        // These lambdas read mode when they are called, not when they are linked, so
        // refreshSinglePlayer sees a mode changed after the screen was built.
        links.onMissionMap = [this] { return mode == MissionMap; };
        links.inMission = [this] { return mode == Playing; };
        links.mouseSensitivity = &sensitivity;
        links.FOV = &fov;
        links.nebulaeDetail = &nebulae;
        links.fullscreen = &fullscreen;
        links.mouseType = &mouseType;
        links.mpJoined = &joined;
        links.musicLevel = &music;
        links.effectsLevel = &effects;
        links.connected = [this] { return connected; };
        menus.link(nullptr, links);
    }
    ~MenuScreens() override { processSettings = ProcessSettings(); }

    // Clearing first leaves only this screen's widgets in the list, which expectScreen needs
    // because it walks the list from its head.
    void build(int screen) {
        menus.clearItems();
        menus.buildScreen(screen, true);
    }
    // Walks the linked list in step with the rows. ASSERT_NE stops at a list that is too short.
    // The final check catches widgets beyond the table. Floats are compared with EXPECT_FLOAT_EQ's
    // ULP tolerance.
    void expectScreen(const std::vector<Row>& rows) {
        const MenuItem* it = menus.firstItem();
        for (const Row& r : rows) {
            ASSERT_NE(it, nullptr) << "missing " << r.caption;
            EXPECT_EQ(it->label, r.caption);
            EXPECT_FLOAT_EQ(it->x, r.x) << r.caption;
            EXPECT_FLOAT_EQ(it->targetY, r.y) << r.caption;
            EXPECT_FLOAT_EQ(it->halfWidth, r.halfWidth) << r.caption;
            EXPECT_FLOAT_EQ(it->halfHeight, r.halfHeight) << r.caption;
            EXPECT_EQ(it->id, r.id) << r.caption;
            EXPECT_EQ(it->kind, r.kind) << r.caption;
            it = it->next.get();
        }
        // The label is streamed only when it is non-null, because it would be dereferenced
        // otherwise.
        EXPECT_EQ(it, nullptr) << "extra widget " << (it ? it->label : "");
    }
    // Creates the parent directories of the relative path first. Binary mode keeps "\r\n" exactly
    // as written, so the reader sees the carriage return.
    void writeFile(const std::string& path, const std::string& contents) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << contents;
    }

    // Declared before menus, so the folder is constructed before the menu system and destroyed
    // after it.
    TempFolder folder;
    // These defaults are what the screen tables expect whenever a test leaves them alone, for
    // example music and effects at 0.5.
    int32_t difficulty = 1, mode = TitleMenu, fullscreen = 0, mouseType = 1;
    float sensitivity = 1.0f, fov = 45.0f, nebulae = 0.6f, music = 0.5f, effects = 0.5f;
    bool joined = false, connected = false;
    MenuLinks links;
    MenuSystem menus;
};

}  // namespace

// Six full-size buttons stacked 0.1 apart, from 0.6 down to 0.1, with the logo shown.
TEST_F(MenuScreens, MainScreen) {
    build(menu::MainScreen);
    expectScreen({{"SinglePlayer", 0.5f, 0.6f, 0.15f, 0.04f, 34, B},
                  {"MultiPlayer", 0.5f, 0.5f, 0.15f, 0.04f, 35, B},
                  {"Options", 0.5f, 0.4f, 0.15f, 0.04f, 36, B},
                  {"Creative", 0.5f, 0.3f, 0.15f, 0.04f, 1, B},
                  {"Controls", 0.5f, 0.2f, 0.15f, 0.04f, 38, B},
                  {"Quit Game", 0.5f, 0.1f, 0.15f, 0.04f, 2, B}});
    EXPECT_TRUE(menus.logoShown());

    // While connected, the first button's id becomes Disabled (27).
    connected = true;
    build(menu::MainScreen);
    EXPECT_EQ(menus.firstItem()->id, menu::Disabled) << "single player is off while connected";
}

// Save Game gets 40 only on the mission map, and Exit Mission gets 16 only while playing. Every
// other mode leaves both at the Disabled id, 27.
TEST_F(MenuScreens, SinglePlayerScreenAndItsRefresh) {
    struct Case {
        int32_t mode;
        int saveId, exitId;
    } cases[] = {{TitleMenu, 27, 27}, {MissionMap, 40, 27}, {Playing, 27, 16}, {StoryCrawl, 27, 27}};
    for (const Case& c : cases) {
        mode = c.mode;
        build(menu::SinglePlayerScreen);
        expectScreen({{"SinglePlayer", 0.5f, 0.6f, 0.15f, 0.04f, 34, B},
                      {"New Game", 0.5f, 0.5f, 0.15f, 0.04f, 0, B},
                      {"Save Game", 0.5f, 0.4f, 0.15f, 0.04f, c.saveId, B},
                      {"Load Game", 0.5f, 0.3f, 0.15f, 0.04f, 41, B},
                      {"Exit Mission", 0.5f, 0.2f, 0.15f, 0.04f, c.exitId, B},
                      {"Back", 0.2f, 0.5f, 0.1f, 0.04f, 42, B}});
    }

    // Opening the menu re-evaluates; the screen keeps that state afterwards.
    mode = Playing;
    // The screen is built while playing, so Exit Mission starts enabled.
    build(menu::SinglePlayerScreen);
    mode = MissionMap;
    // The refresh re-reads the mission-map mode: Save Game is enabled and Exit Mission disabled.
    menus.refreshSinglePlayer();
    EXPECT_EQ(menus.findByLabel("Save Game")->id, menu::SaveGameScreen);
    EXPECT_EQ(menus.findByLabel("Exit Mission")->id, menu::Disabled);
    // The mode changes without another refresh, so the ids computed above must stay as they are.
    mode = Playing;
    EXPECT_EQ(menus.findByLabel("Save Game")->id, menu::SaveGameScreen);

    // Only the single-player screen is touched.
    build(menu::MainScreen);
    // The main screen has no Disabled widget while not connected, so one appearing here would mean
    // the refresh rewrote it.
    menus.refreshSinglePlayer();
    EXPECT_EQ(menus.findById(menu::Disabled), nullptr);
}

// With no history file, the name box is empty and the address box defaults to "localhost".
// connectButton must point at the Connect widget.
TEST_F(MenuScreens, MultiPlayerScreenPrefillsFromTheConnectionHistory) {
    build(menu::MultiPlayerScreen);
    expectScreen({{"MultiPlayer", 0.5f, 0.6f, 0.15f, 0.04f, 35, B},
                  {"Player Name", 0.48f, 0.5f, 0.13f, 0.04f, 14, T},
                  {"IP Address", 0.48f, 0.4f, 0.13f, 0.04f, 14, T},
                  {"Connect", 0.5f, 0.3f, 0.15f, 0.04f, 9, B},
                  {"Back", 0.2f, 0.5f, 0.1f, 0.04f, 42, B}});
    EXPECT_EQ(*menus.textOf("Player Name"), "");
    EXPECT_EQ(*menus.textOf("IP Address"), "localhost");
    EXPECT_EQ(menus.connectButton, menus.findByLabel("Connect"));
    EXPECT_TRUE(menus.logoShown());

    // A name stops at its first blank; the most recent server (the first
    // address) fills its box; a long line is cut, never overflows.
    writeFile("cfg/ipHistory.txt", "ipAddress: " + std::string(1000, '9') +
                                       "\nplayerName:   Kestrel Two\nipAddress: 10.1.2.3 and more\r\n"
                                       "unrelated line\nplayerName:\n");
    build(menu::MultiPlayerScreen);
    EXPECT_EQ(*menus.textOf("Player Name"), "Kestrel");
    const std::string& address = *menus.textOf("IP Address");
    EXPECT_EQ(address.size(), 254u - std::string("ipAddress: ").size()) << "the first piece of the long line";
    EXPECT_EQ(address.find_first_not_of('9'), std::string::npos);

    // After joining, the first widget becomes a Disconnect label (Label id) and the logo is
    // hidden.
    joined = true;
    build(menu::MultiPlayerScreen);
    EXPECT_EQ(menus.firstItem()->label, "Disconnect");
    EXPECT_EQ(menus.firstItem()->id, menu::Label);
    EXPECT_FALSE(menus.logoShown());
}

// Non-default settings show up as value captions: difficulty 2 gives "Ace", mouse type 3 gives
// "C", and fullscreen and invertY at 1 give "On". useShader 0 gives "Off" on the Shader Objects
// row. Rows step down by 0.075 from 0.9.
TEST_F(MenuScreens, OptionsScreenShowsTheSettings) {
    difficulty = 2;
    mouseType = 3;
    fullscreen = 1;
    processSettings.invertY = 1;
    processSettings.useShader = 0;
    build(menu::OptionsScreen);
    const float h = 0.03f;
    expectScreen({{"Options", 0.2f, 0.9f, 0.08f, h, 36, B},
                  {"Difficulty", 0.5f, 0.9f, 0.15f, h, 26, B},
                  {"Ace", 0.8f, 0.9f, 0.1f, h, 17, B},
                  {"Mouse Type", 0.5f, 0.825f, 0.15f, h, 26, B},
                  {"C", 0.8f, 0.825f, 0.1f, h, 18, B},
                  {"Music", 0.43f, 0.75f, 0.08f, h, 7, S},
                  {"Sound", 0.43f, 0.675f, 0.08f, h, 8, S},
                  {"Mouse", 0.43f, 0.6f, 0.08f, h, 21, S},
                  {"FOV", 0.43f, 0.525f, 0.08f, h, 19, S},
                  {"Nebulae", 0.43f, 0.45f, 0.08f, h, 20, S},
                  {"Back", 0.2f, 0.525f, 0.1f, h, 42, B},
                  {"Full Screen", 0.5f, 0.375f, 0.15f, h, 26, B},
                  {"On", 0.85f, 0.375f, 0.1f, h, 3, B},
                  {"Invert Y", 0.5f, 0.3f, 0.15f, h, 26, B},
                  {"On", 0.85f, 0.3f, 0.1f, h, 4, B},
                  {"Occlusion Query", 0.45f, 0.225f, 0.2f, h, 26, B},
                  {"Shader Objects", 0.45f, 0.15f, 0.2f, h, 26, B},
                  {"Normal Mapping", 0.45f, 0.075f, 0.2f, h, 26, B},
                  {"On", 0.85f, 0.225f, 0.07f, h, 23, B},
                  {"Off", 0.85f, 0.15f, 0.07f, h, 24, B},
                  {"On", 0.85f, 0.075f, 0.07f, h, 25, B}});
    EXPECT_FALSE(menus.logoShown());
}

// Music, effects and nebulae appear as raw knob values. A sensitivity of 1.5 shows as 0.75. FOV
// and sensitivity are checked by round trip through the drag mappings, so the displayed knob and
// the dragged value cannot drift apart.
TEST_F(MenuScreens, OptionsSlidersFollowTheSettingsAndTheirDragRules) {
    music = 0.25f;
    effects = 0.75f;
    sensitivity = 1.5f;
    nebulae = 0.3f;
    fov = 55.0f;
    build(menu::OptionsScreen);
    EXPECT_FLOAT_EQ(menus.valueOf(menu::MusicSlider), 0.25f);
    EXPECT_FLOAT_EQ(menus.valueOf(menu::SoundSlider), 0.75f);
    EXPECT_FLOAT_EQ(menus.valueOf(menu::MouseSlider), 0.75f);
    EXPECT_FLOAT_EQ(menus.valueOf(menu::NebulaeSlider), 0.3f);
    // The knob shows the FOV by the same rule dragging sets it.
    const float v = menus.valueOf(menu::FovSlider);
    EXPECT_FLOAT_EQ(sliderToFov(v), 55.0f);
    EXPECT_FLOAT_EQ(sliderToMouseSensitivity(menus.valueOf(menu::MouseSlider)), 1.5f);

    // Values outside the slider range, from a hand-edited file, pin the knob.
    fov = 120.0f;
    sensitivity = -3.0f;
    music = std::numeric_limits<float>::quiet_NaN();
    // FOV 120 pins the knob at 1, sensitivity −3 pins it at 0, and a NaN music level is shown as
    // 0.
    build(menu::OptionsScreen);
    EXPECT_FLOAT_EQ(menus.valueOf(menu::FovSlider), 1.0f);
    EXPECT_FLOAT_EQ(menus.valueOf(menu::MouseSlider), 0.0f);
    EXPECT_FLOAT_EQ(menus.valueOf(menu::MusicSlider), 0.0f);
}

// Starting from 0, difficulty steps to 1 (Veteran) and 2 (Ace), then wraps to 0 (Rookie). Mouse
// type runs 2 (B), 3 (C), then wraps to 1 (A).
TEST_F(MenuScreens, ValueLabelCycles) {
    int32_t d = 0;
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
        d = nextDifficulty(d);
        seen.push_back(difficultyLabel(d));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"Veteran", "Ace", "Rookie", "Veteran"}));
    int32_t m = 1;
    seen.clear();
    for (int i = 0; i < 4; ++i) {
        m = nextMouseType(m);
        seen.push_back(mouseTypeLabel(m));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"B", "C", "A", "B"}));
    // A damaged setting still cycles back into range.
    EXPECT_EQ(nextDifficulty(7), 0);
    EXPECT_EQ(nextMouseType(0), 1);
}

// The rows of a controls screen stay inside the menu's frame (below 0.9)
// and clear of the version line in the lower right (above 0.1), one under
// another without overlapping.
void expectRowsFitTheFrame(const MenuSystem& menus, int rows) {
    const MenuItem* it = menus.firstItem();
    // Starts above any real row, so the first row always passes the overlap check.
    float previous = 2.0f;
    for (int row = 0; row < rows; ++row) {
        ASSERT_NE(it, nullptr);
        const float y = it->targetY;
        EXPECT_LE(y + it->halfHeight, 0.9f) << it->label;
        EXPECT_GE(y - it->halfHeight, 0.1f) << it->label;
        EXPECT_LE(y + it->halfHeight, previous) << it->label << " overlaps the row above";
        // Each row is three Label widgets sharing the first one's targetY. The loop advances it,
        // so afterwards it points at the next row's first widget.
        for (int column = 0; column < 3; ++column, it = it->next.get()) {
            ASSERT_NE(it, nullptr);
            EXPECT_EQ(it->id, menu::Label);
            EXPECT_FLOAT_EQ(it->targetY, y);
        }
        // Every row's bottom is taken from the first widget's halfHeight, so all rows are assumed
        // to be that height.
        previous = y - menus.firstItem()->halfHeight;
    }
}

// 21 rows of three labels plus three navigation buttons. The first column widens to 0.15 from row
// 14 on; the other columns stay at 0.1.
TEST_F(MenuScreens, KeyboardControlsScreen) {
    build(menu::KeyboardControlsScreen);
    constexpr int kRows = 21;
    EXPECT_EQ(menus.itemCount(), kRows * 3 + 3);
    EXPECT_FALSE(menus.logoShown());
    expectRowsFitTheFrame(menus, kRows);
    constexpr float kColumns[3] = {0.35f, 0.6f, 0.85f};
    const MenuItem* it = menus.firstItem();
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < 3; ++column, it = it->next.get()) {
            EXPECT_FLOAT_EQ(it->x, kColumns[column]);
            const bool wide = column == 0 && row >= 14;
            EXPECT_FLOAT_EQ(it->halfWidth, wide ? 0.15f : 0.1f) << it->label;
        }
    }
    // Every key the README names, the target and dock keys included.
    const auto labelled = [&](const std::string& text) -> const MenuItem* {
        for (const MenuItem* item = menus.firstItem(); item; item = item->next.get())
            if (item->label == text) return item;
        return nullptr;
    };
    for (const char* key : {"W", "S", "A", "D", "Q", "E", "Space", "Ctrl", "1", "2", "3", "Tab", "Insert", "T", "Shift"})
        EXPECT_NE(labelled(key), nullptr) << key;
    ASSERT_NE(labelled("Next Target"), nullptr);
    // A key and its action must share a row, compared through their resting heights.
    EXPECT_EQ(labelled("T")->targetY, labelled("Next Target")->targetY);
    EXPECT_EQ(labelled("Shift")->targetY, labelled("Dock/Undock")->targetY);
    EXPECT_EQ(menus.findByLabel("Arm/Disarm")->halfWidth, 0.15f);
    EXPECT_EQ(menus.findByLabel("Hull Laser")->halfWidth, 0.1f);
    EXPECT_EQ(menus.findByLabel("Right Click")->targetY, menus.findByLabel("Zoom In")->targetY);
    // The three buttons after the label grid, stepping down from 0.6 at x 0.1. Back's id, 42, is
    // the one the other screens use for Back.
    std::vector<Row> tail = {{"Back", 0.1f, 0.6f, 0.1f, 0.03f, 42, B},
                             {"Ship", 0.1f, 0.5f, 0.1f, 0.03f, 38, B},
                             {"x360", 0.1f, 0.4f, 0.1f, 0.03f, 39, B}};
    for (const Row& r : tail) {
        ASSERT_NE(it, nullptr);
        EXPECT_EQ(it->label, r.caption);
        EXPECT_FLOAT_EQ(it->targetY, r.y);
        EXPECT_EQ(it->id, r.id);
        it = it->next.get();
    }
}

// 18 rows of labels, all 0.1 wide, starting at "L Joy", followed by three buttons, the last of
// which is x360.
TEST_F(MenuScreens, GamepadControlsScreen) {
    build(menu::GamepadControlsScreen);
    EXPECT_EQ(menus.itemCount(), 18 * 3 + 3);
    EXPECT_EQ(menus.firstItem()->label, "L Joy");
    EXPECT_FALSE(menus.logoShown());
    expectRowsFitTheFrame(menus, 18);
    const MenuItem* start = menus.findByLabel("Start");
    ASSERT_NE(start, nullptr);
    // The next pointers show column order within a row: the key, then the action, then its second
    // action.
    EXPECT_EQ(start->next->label, "Menu");
    const MenuItem* l2 = menus.findByLabel("L2");
    EXPECT_EQ(l2->next->label, "Blue Laser");
    EXPECT_EQ(l2->next->next->label, "Fire Gun");
    for (const MenuItem* it = menus.firstItem(); it; it = it->next.get())
        if (it->id == menu::Label) {
            EXPECT_FLOAT_EQ(it->halfWidth, 0.1f);
        }
    EXPECT_EQ(menus.lastItem->label, "x360");
}

// Slot 1 holds two slotName lines, and the later one is shown. Slot 2 has no file and shows
// "EMPTY". Slot 3 has a 600-character name that is cut to kTextCapacity. Back returns to the
// single-player screen (34).
TEST_F(MenuScreens, SlotScreensListSlotNames) {
    writeFile("cfg/slot1.txt", "slotName: First Run\nmissionsDone: 3\nslotName: Second\n");
    writeFile("cfg/slot3.txt", "slotName: " + std::string(600, 'n') + "\n");
    build(menu::LoadGameScreen);
    expectScreen({{"Load Game", 0.5f, 0.6f, 0.15f, 0.04f, 41, B},
                  {"Slot 1", 0.48f, 0.5f, 0.13f, 0.04f, 28, T},
                  {"Slot 2", 0.48f, 0.4f, 0.13f, 0.04f, 29, T},
                  {"Slot 3", 0.48f, 0.3f, 0.13f, 0.04f, 30, T},
                  {"Back", 0.2f, 0.5f, 0.1f, 0.04f, 34, B}});
    EXPECT_EQ(*menus.textOf("Slot 1"), "Second") << "a later line wins";
    EXPECT_EQ(*menus.textOf("Slot 2"), "EMPTY");
    EXPECT_LE(menus.textOf("Slot 3")->size(), MenuItem::kTextCapacity);

    // The save screen lists the same names but gives its slots the SaveSlot ids.
    build(menu::SaveGameScreen);
    EXPECT_EQ(menus.firstItem()->label, "Save Game");
    EXPECT_EQ(menus.findByLabel("Slot 1")->id, menu::SaveSlot1);
    EXPECT_EQ(menus.findByLabel("Slot 3")->id, menu::SaveSlot3);
    EXPECT_EQ(*menus.textOf("Slot 1"), "Second");
}

// Records are indexed per faction: entries 0 and 1 are Service and entry 3 is Pirate's first.
// Service lists only its two names. Pirate's count of 200 is capped at three rows, two of them
// empty. Alien lists none. Credit rows step 0.06 and leave an extra gap before each faction.
TEST_F(MenuScreens, CharactersScreenListsEachFactionUnderItsCredits) {
    menus.roster.credits[FactionService] = 1500;
    menus.roster.credits[FactionAlien] = -20;
    menus.roster.characterCount[FactionService] = 2;
    std::snprintf(menus.roster.characters[0].name, CharacterRecord::kNameSize, "Ada");
    std::snprintf(menus.roster.characters[1].name, CharacterRecord::kNameSize, "Bo");
    menus.roster.characterCount[FactionPirate] = 200;  // damaged: at most three are listed
    // Without a terminator, the label stops at kNameSize − 1 characters rather than reading past
    // the record.
    std::memset(menus.roster.characters[3].name, 'p', CharacterRecord::kNameSize);  // no terminator
    build(menu::CharactersScreen);
    const std::string unterminated(CharacterRecord::kNameSize - 1, 'p');
    expectScreen({{"Disconnect", 0.2f, 0.1f, 0.15f, 0.04f, 13, B},
                  {"Service", 0.15f, 0.5f, 0.08f, 0.04f, 15, B},
                  {"Pirate", 0.35f, 0.5f, 0.08f, 0.04f, 15, B},
                  {"Alien", 0.55f, 0.5f, 0.08f, 0.04f, 15, B},
                  {"Service:     1500", 0.8f, 0.95f, 0.15f, 0.02f, 26, B},
                  {"Ada - Valkor", 0.8f, 0.89f, 0.15f, 0.02f, 15, B},
                  {"Bo - Valkor", 0.8f, 0.83f, 0.15f, 0.02f, 15, B},
                  {"Pirate:        0", 0.8f, 0.68f, 0.15f, 0.02f, 26, B},
                  {unterminated.c_str(), 0.8f, 0.62f, 0.15f, 0.02f, 15, B},
                  {"", 0.8f, 0.56f, 0.15f, 0.02f, 15, B},
                  {"", 0.8f, 0.5f, 0.15f, 0.02f, 15, B},
                  {"Alien:      -20", 0.8f, 0.41f, 0.15f, 0.02f, 26, B},
                  {"Char Name", 0.15f, 0.6f, 0.11f, 0.04f, 14, T},
                  {"Create", 0.35f, 0.4f, 0.15f, 0.04f, 10, B},
                  {"Delete", 0.35f, 0.3f, 0.15f, 0.04f, 11, B},
                  {"Launch", 0.8f, 0.1f, 0.15f, 0.04f, 12, B},
                  {"Back", 0.2f, 0.9f, 0.1f, 0.04f, 42, B}});
    EXPECT_FALSE(menus.logoShown());
}
