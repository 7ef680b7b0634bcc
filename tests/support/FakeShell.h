/*
 * Each override either hands back a field the test sets (focus, left button, GL, connection) or
 * records the request. Most records are short names pushed onto calls, which called() searches.
 * Pointer visibility, warps and sent text are also kept in their own members.
 */
#pragma once
// A ShellPort that records what the routing asked of the window shell.
#include <string>
#include <utility>
#include <vector>

#include "game/ShellPort.h"
#include "platform/PointerCounter.h"

class FakeShell : public ShellPort {
public:
    // The counter takes the show or hide, while calls keeps their order.
    void showPointer() override { pointer.show(); log("show"); }
    void hidePointer() override { pointer.hide(); log("hide"); }
    // Warps are kept in order but never logged in calls.
    void warpPointer(int x, int y) override { warps.emplace_back(x, y); }
    bool canvasHasFocus() const override { return focused; }
    bool leftButtonDown() const override { return leftHeld; }
    // timerRunning follows the last stop or restart; it starts true.
    void stopTickTimer() override { timerRunning = false; log("stopTimer"); }
    void restartTickTimer() override { timerRunning = true; log("restartTimer"); }
    bool makeGlCurrent() override { return glAvailable; }
    void setUpRenderer() override { log("setUpRenderer"); }
    void resizeView() override { log("resize"); }
    void showFullScreen(bool on) override { log(on ? "fullscreen" : "windowed"); }
    void createGamepads() override { log("createGamepads"); }
    void repaint() override { log("repaint"); }
    void showEditor() override { log("showEditor"); }
    void hideEditor() override { log("hideEditor"); }
    void refreshPropertyPanel() override { log("refreshPanel"); }
    void openSelectionFilterPopup() override { log("filterPopup"); }
    void quitGame() override { log("quit"); }
    bool connected() const override { return isConnected; }
    void sendText(const char* text, int type) override { sent.emplace_back(text, type); }

    // Tells only whether the name was logged at least once, not how often or in what order.
    bool called(const std::string& what) const {
        for (const auto& c : calls)
            if (c == what) return true;
        return false;
    }

    PointerCounter pointer;
    std::vector<std::pair<int, int>> warps;
    std::vector<std::pair<std::string, int>> sent;
    std::vector<std::string> calls;
    bool focused = true;
    bool leftHeld = false;
    bool timerRunning = true;
    bool glAvailable = true;
    bool isConnected = false;

private:
    void log(const std::string& what) { calls.push_back(what); }
};
