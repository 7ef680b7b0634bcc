// The level editor in the real program, as a level designer uses it: F1
// over the opening mission, a trigger and a ship added from the toolbars
// (the ship through its file dialog, the path typed), each picked with the
// selection filter, the trigger moved through the property boxes, the
// ship dragged up by the gizmo's Y handle and given an AI routine in its
// box, the mission saved; then a fresh start opens the saved mission and
// saves it again, with the ship and the trigger where they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameProcess.h"
#include "support/PlayScreen.h"

namespace {

// Where the toolkit puts the 16-pixel tools in the program's window: the
// command toolbar's tools one after the other along the top, the object
// toolbar's rows down the left under the two mission boxes.
constexpr int kToolY = 30, kFirstToolX = 22, kToolPitch = 37;
constexpr int kSaveTool = 0, kLoadTool = 1, kAddShipTool = 2;
constexpr int kAddTriggerX = 107, kAddTriggerY = 294;
constexpr int kQuietX = 100, kQuietY = 600;  // the object toolbar below its tools
// The selection filter's items over a solar system: All, Ships, Triggers.
constexpr int kShipsItem = 2, kTriggersItem = 3;
constexpr int kTriggerXBox = 0, kAiRoutineBox = 5;

bool toolbarGrey(const uint8_t* p) {
    return std::abs(p[0] - 246) <= 4 && std::abs(p[1] - 245) <= 4 && std::abs(p[2] - 244) <= 4;
}
bool boxWhite(const uint8_t* p) { return p[0] >= 250 && p[1] >= 250 && p[2] >= 250; }

// The toolbars' grey stands at the top left and down the left side.
bool editorShown(const Screenshot& shot) {
    return shot.valid() && toolbarGrey(shot.pixel(4, 4)) && toolbarGrey(shot.pixel(4, shot.height - 10));
}

bool isYellow(const uint8_t* p) { return p[0] >= 200 && p[1] >= 200 && p[2] <= 80; }
bool isHeldGreen(const uint8_t* p) { return p[0] <= 80 && p[1] >= 200 && p[2] <= 80; }

struct EditorPlaces {
    int canvasLeft = 0, canvasTop = 0;
    int centreX = 0, centreY = 0;
    int captionY = 0, valueY = 0;
    std::vector<int> boxX;  // the value boxes' centres, left to right
};

// The canvas starts where the toolbars' grey ends; the property boxes are
// the white runs along the command toolbar.
EditorPlaces findPlaces(const Screenshot& shot) {
    EditorPlaces p;
    const int row = shot.height - 10;
    while (p.canvasLeft < shot.width && toolbarGrey(shot.pixel(p.canvasLeft, row))) ++p.canvasLeft;
    // Right of the last box the command toolbar is bare grey down to the canvas.
    while (p.canvasTop < shot.height && toolbarGrey(shot.pixel(shot.width - 4, p.canvasTop))) ++p.canvasTop;
    p.centreX = (p.canvasLeft + shot.width) / 2;
    p.centreY = (p.canvasTop + shot.height) / 2;
    // The last box's column, a little in from its right edge.
    int column = shot.width - 4;
    const auto hasWhite = [&](int x) {
        for (int y = 0; y < p.canvasTop; ++y)
            if (boxWhite(shot.pixel(x, y))) return true;
        return false;
    };
    while (column > shot.width / 2 && !hasWhite(column)) --column;
    column -= 2;  // inside the box's padding, clear of its text
    std::vector<int> whiteRows;
    for (int y = 0; y < p.canvasTop; ++y)
        if (boxWhite(shot.pixel(column, y))) whiteRows.push_back(y);
    // Two stacks of white rows: the captions, then the values.
    if (!whiteRows.empty()) {
        std::vector<std::vector<int>> runs{{whiteRows[0]}};
        for (size_t i = 1; i < whiteRows.size(); ++i) {
            if (whiteRows[i] != whiteRows[i - 1] + 1) runs.emplace_back();
            runs.back().push_back(whiteRows[i]);
        }
        if (runs.size() >= 2) {
            p.captionY = (runs[0].front() + runs[0].back()) / 2;
            p.valueY = (runs[1].front() + runs[1].back()) / 2;
        }
    }
    for (int x = 0, start = -1; x <= shot.width; ++x) {
        const bool white = x < shot.width && boxWhite(shot.pixel(x, p.valueY));
        if (white && start < 0) start = x;
        if (!white && start >= 0) {
            if (x - start > 30) p.boxX.push_back((start + x) / 2);
            start = -1;
        }
    }
    return p;
}

// The captions' pixels, to see the panel rewritten for another kind.
std::vector<uint8_t> captionRow(const Screenshot& shot, const EditorPlaces& places) {
    std::vector<uint8_t> out;
    if (places.boxX.empty()) return out;
    for (int y = places.captionY - 6; y <= places.captionY + 6; ++y)
        for (int x = places.boxX.front() - 20; x < shot.width; ++x) {
            const uint8_t* p = shot.pixel(x, y);
            out.insert(out.end(), p, p + 3);
        }
    return out;
}

struct Row {
    std::string name;
    std::vector<double> numbers;
};

// The first line of a saved mission whose first field contains key.
Row findRow(const std::string& text, const std::string& key) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Row row;
        fields >> row.name;
        if (row.name.find(key) == std::string::npos) continue;
        std::string field;
        while (fields >> field) row.numbers.push_back(std::strtod(field.c_str(), nullptr));
        return row;
    }
    return {};
}

class EditorSession {
public:
    explicit EditorSession(GameProcess& game) : game_(game) {}

    // The opening mission with the editor over it; what did not show, or "".
    std::string open() {
        if (!game_.waitForWindow() || !game_.waitForTitle()) return "the title did not show";
        game_.key("Escape");
        game_.key("ctrl+k");
        if (!game_.waitForScreen(undockPromptShown)) return "the opening mission did not show";
        game_.key("F1");
        Screenshot shot;
        if (!game_.waitForScreen([&](const Screenshot& s) {
                shot = s;
                return editorShown(s);
            }))
            return "the editor's toolbars did not show";
        places = findPlaces(shot);
        if (places.boxX.size() != 9 || places.canvasLeft == 0 || places.canvasTop == 0)
            return "the property boxes and the canvas were not found";
        return "";
    }

    void tool(int index) { game_.click(kFirstToolX + index * kToolPitch, kToolY); }

    // A file dialog's path typed in; Enter again until the dialog has gone
    // (the first may only close the name completion).
    bool answerFileDialog(const std::string& title, const std::string& path) {
        const unsigned long dialog = game_.waitForWindowNamed(title);
        if (dialog == 0) return false;
        game_.typeTo(dialog, path);
        return game_.waitFor(
            [&] {
                if (game_.waitForWindowNamed(title, std::chrono::milliseconds(0)) == 0) return true;
                game_.keyTo(dialog, "Return");
                return game_.waitForWindowNamed(title, std::chrono::milliseconds(0)) == 0;
            },
            std::chrono::seconds(30));
    }

    // Ctrl with the right button opens the selection filter; the item is
    // chosen with the keys once the popup holds the keyboard.
    bool chooseFilter(int item) {
        game_.keyDown("ctrl");
        game_.click(places.centreX, places.centreY, 3);
        game_.keyUp("ctrl");
        if (!game_.waitForKeyboardTaken()) return false;
        for (int i = 0; i < item; ++i) game_.key("Down");
        game_.key("Return");
        // The first click after a popup may only end its grab: spend it
        // where it does nothing.
        game_.click(kQuietX, kQuietY);
        return true;
    }

    // A click at the middle of the view, and the panel rewritten for what it picked.
    bool pickAtCentre() {
        const auto before = captionRow(game_.screenshot(), places);
        game_.click(places.centreX, places.centreY);
        return game_.waitForScreen([&](const Screenshot& s) { return captionRow(s, places) != before; });
    }

    // Click the box, replace its text and press Enter.
    void typeIntoBox(int box, const std::string& text) {
        game_.click(places.boxX[static_cast<size_t>(box)], places.valueY);
        game_.key("ctrl+a");
        game_.typeTo(game_.window(), text);
        game_.key("Return");
    }

    EditorPlaces places;

private:
    GameProcess& game_;
};

// The middle of the gizmo's Y handle: the run of yellow pixels straight
// above the middle of the canvas.
bool findHandle(const Screenshot& shot, const EditorPlaces& at, int& x, int& y) {
    if (!shot.valid()) return false;
    int top = -1, bottom = -1, column = 0;
    for (int row = at.centreY - 4; row > std::max(at.canvasTop, at.centreY - 200); --row)
        for (int col = at.centreX - 4; col <= at.centreX + 4; ++col)
            if (isYellow(shot.pixel(col, row))) {
                if (bottom < 0) bottom = row;
                top = row;
                column = col;
            }
    if (bottom < 0 || bottom - top < 6) return false;
    x = column;
    y = (top + bottom) / 2;
    return true;
}

}  // namespace

TEST(LevelEditor, BuildSaveAndReopenAMissionWithTheToolbarsGizmoAndPanel) {
    GameProcess game;
    ASSERT_TRUE(game.start());
    EditorSession editor(game);
    ASSERT_EQ(editor.open(), "") << game.log();
    const EditorPlaces& at = editor.places;

    // A trigger ahead of the editor camera, picked and moved to x = 123.
    game.click(kAddTriggerX, kAddTriggerY);
    ASSERT_TRUE(editor.chooseFilter(kTriggersItem)) << game.log();
    ASSERT_TRUE(editor.pickAtCentre()) << "the trigger was not picked\n" << game.log();
    editor.typeIntoBox(kTriggerXBox, "123");

    // A ship from its file, at the same place ahead.
    editor.tool(kAddShipTool);
    ASSERT_TRUE(editor.answerFileDialog("Ship File", (game.folder() / "Ships/pirateFighter.ship").string()))
        << game.log();
    ASSERT_TRUE(editor.chooseFilter(kShipsItem)) << game.log();
    ASSERT_TRUE(editor.pickAtCentre()) << "the ship was not picked\n" << game.log();

    // The gizmo's Y handle is the yellow line rising from the ship in the
    // middle of the view. A mouse event acts where the previous one left
    // the pointer, so the pointer moves onto the handle twice, until the
    // handle shows green (held); a press taken anywhere else would let the
    // ship go. Then it is dragged 40 pixels up.
    int handleX = 0, handleY = 0;
    ASSERT_TRUE(game.waitForScreen([&](const Screenshot& shot) {
        return findHandle(shot, at, handleX, handleY);
    })) << "no Y handle above the ship\n" << game.log();
    // Until the handle shows held, the pointer keeps stepping between two
    // pixels of it, as a hand does; a move may be taken in before the
    // toolkit reports the pointer's new place.
    int wiggle = 0;
    ASSERT_TRUE(game.waitForScreen([&](const Screenshot& shot) {
        for (int col = handleX - 1; col <= handleX + 1; ++col)
            if (isHeldGreen(shot.pixel(col, handleY))) return true;
        game.moveMouse(handleX + (wiggle++ % 2), handleY);
        return false;
    })) << "the Y handle never showed held\n" << game.log();
    game.mouseButton(1, true);
    for (int step = 1; step <= 4; ++step) game.moveMouse(handleX, handleY - 10 * step);
    game.mouseButton(1, false);
    editor.typeIntoBox(kAiRoutineBox, "7");

    const std::string firstSave = (game.folder() / "edited.mission").string();
    editor.tool(kSaveTool);
    ASSERT_TRUE(editor.answerFileDialog("Level File", firstSave)) << game.log();
    ASSERT_TRUE(game.waitForFileContents("edited.mission", [](const std::string& text) {
        return text.find("pirateFighter") != std::string::npos && text.find("Trigger:") != std::string::npos;
    })) << game.readFile("edited.mission") << game.log();

    const std::string saved = game.readFile("edited.mission");
    const Row trigger = findRow(saved, "Trigger:");
    const Row ship = findRow(saved, "pirateFighter");
    ASSERT_GE(trigger.numbers.size(), 3u) << saved;
    ASSERT_EQ(ship.numbers.size(), 18u) << saved;
    // The trigger keeps the height and depth it was added at; the ship
    // stands above that same point, with its routine.
    EXPECT_NEAR(trigger.numbers[0], 123.0, 1e-3) << saved;
    EXPECT_GT(ship.numbers[1], trigger.numbers[1]) << saved;
    EXPECT_NEAR(ship.numbers[2], trigger.numbers[2], 1e-3) << saved;
    EXPECT_EQ(ship.numbers[16], 7.0) << saved;  // aiRoutine
    EXPECT_EQ(game.stop(), 0) << game.log();

    // A fresh start: open the saved mission in the editor and save it again.
    ASSERT_TRUE(game.start());
    ASSERT_EQ(editor.open(), "") << game.log();
    editor.tool(kLoadTool);
    ASSERT_TRUE(editor.answerFileDialog("Level File", firstSave)) << game.log();
    editor.tool(kSaveTool);
    ASSERT_TRUE(editor.answerFileDialog("Level File", (game.folder() / "reopened.mission").string())) << game.log();
    ASSERT_TRUE(game.waitForFile("reopened.mission")) << game.log();
    const std::string reopened = game.readFile("reopened.mission");
    EXPECT_EQ(findRow(reopened, "Trigger:").numbers, trigger.numbers) << reopened;
    EXPECT_EQ(findRow(reopened, "pirateFighter").numbers, ship.numbers) << reopened;
    EXPECT_EQ(game.stop(), 0) << game.log();
}
