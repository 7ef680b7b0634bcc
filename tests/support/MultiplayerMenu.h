#pragma once
// The clicks a player makes to join a server from the title menu: the
// multiplayer screen, "Connect" (the name and address come from the
// connection history the test writes), a new Service character, "Launch".
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "support/GameProcess.h"
#include "support/WindowPlaces.h"

namespace mpmenu {
// The multiplayer and characters screens' buttons in the 950 x 650 window.
inline constexpr int kMultiPlayerY = kNewGameY, kConnectY = kLoadGameY;
inline constexpr int kServiceX = 142, kFactionY = 322;
inline constexpr int kCreateX = 332, kCreateY = 387;
inline constexpr int kCharLaunchX = 760, kCharLaunchY = 582;

// The history the multiplayer screen fills its name and address boxes from.
inline void writeHistory(GameProcess& game, const std::string& name, uint16_t port) {
    game.writeFile("cfg/ipHistory.txt", "playerName: " + name + "\nipAddress: 127.0.0.1:" + std::to_string(port) + "\n");
}

// The faction buttons keep their look while selected, and the scene behind
// the menu shows through the buttons and keeps moving, so this click waits
// for the button's caption (its green letters, drawn opaque) to stand in
// the same place in two screenshots in a row.
inline bool pressWhenSettled(GameProcess& game, int x, int y) {
    constexpr int kMinimumLetters = 20;  // caption pixels: the button is there
    game.moveMouse(x, y);
    std::vector<bool> previous;
    const bool settled = game.waitForScreen([&](const Screenshot& shot) {
        std::vector<bool> caption;
        int letters = 0;
        for (int row = std::max(0, y - 12); row < std::min(shot.height, y + 12); ++row)
            for (int col = std::max(0, x - 60); col < std::min(shot.width, x + 60); ++col) {
                const uint8_t* p = shot.pixel(col, row);
                const bool green = p[1] > 90 && p[1] > p[0] + 40 && p[1] > p[2] + 40;
                caption.push_back(green);
                letters += green ? 1 : 0;
            }
        const bool still = letters >= kMinimumLetters && caption == previous;
        previous = std::move(caption);
        return still || buttonHighlighted(shot, x, y);
    });
    if (settled) game.click(x + 2, y);
    return settled;
}

// Points at the button and clicks once it shows the pointer over it. The
// pointer is nudged a pixel between looks: a game that missed the pointer's
// arrival (another window was over it then) sees it move again.
inline bool clickWhenHovered(GameProcess& game, int x, int y) {
    game.moveMouse(x, y);
    int nudge = 0;
    const bool hovered = game.waitForScreen([&](const Screenshot& shot) {
        if (buttonHighlighted(shot, x, y)) return true;
        game.moveMouse(x + (++nudge % 2), y);
        return false;
    });
    if (hovered) game.click(x, y);
    return hovered;
}

// From the title screen to flying in the server's galaxy: an empty string,
// or the step that failed.
inline std::string joinFromTitle(GameProcess& game) {
    if (!clickWhenHovered(game, kMenuX, kMultiPlayerY)) return "no multiplayer button";
    if (!clickWhenHovered(game, kMenuX, kConnectY)) return "no Connect button";
    if (!clickWhenHovered(game, kServiceX, kFactionY)) return "no characters screen";
    if (!pressWhenSettled(game, kCreateX, kCreateY)) return "no Create button";
    if (!pressWhenSettled(game, kCharLaunchX, kCharLaunchY)) return "no Launch button";
    return "";
}
}  // namespace mpmenu
