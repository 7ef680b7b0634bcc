// The two controls screens: tables of label buttons describing the keyboard
// and mouse, and the gamepad.
#include "ui/MenuIds.h"
#include "ui/MenuSystem.h"

namespace {

struct ControlsRow {
    const char* cells[3];
};

// Action, key, mouse.
constexpr ControlsRow kKeyboardRows[] = {
    {{"Pitch Down", "Key Up", "Mouse Down"}},
    {{"Pitch Up", "Key Down", "Mouse Up"}},
    {{"Turn Left", "Key Left", "Mouse Left"}},
    {{"Turn Right", "Key Right", "Mouse Right"}},
    {{"Roll Left", "Q", ""}},
    {{"Roll Right", "E", ""}},
    {{"Accelerate", "W", ""}},
    {{"Decelerate", "S", ""}},
    {{"Strafe Left", "A", ""}},
    {{"Strafe Right", "D", ""}},
    {{"Fire Laser", "Space", "Mouse Click"}},
    {{"Fire Missile", "Ctrl", ""}},
    {{"Shield Laser", "1", ""}},
    {{"Hull Laser", "2", ""}},
    {{"Arm/Disarm Missiles", "3", ""}},
    {{"Switch Piloting", "Tab", ""}},
    {{"Change Mouse Type", "Num Key", ""}},
    {{"Change Camera", "Insert", ""}},
    {{"Next Target", "T", ""}},
    {{"Dock/Undock", "Shift", ""}},
    {{"Zoom In", "", "Right Click"}},
};
// Rows from this one on have long action names and a wider action label.
constexpr int kFirstWideRow = 14;

// Control, meaning (in the ship or everywhere), meaning on foot.
constexpr ControlsRow kGamepadRows[] = {
    {{"L Joy", "Move", ""}},
    {{"R Joy", "Aim", ""}},
    {{"X", "Action", ""}},
    {{"A", "", "Jump"}},
    {{"B", "Fire Missile", ""}},
    {{"Y", "Next Target", ""}},
    {{"LB", "Roll Left", ""}},
    {{"RB", "Roll Right", ""}},
    {{"L2", "Blue Laser", "Fire Gun"}},
    {{"R2", "Red Laser", "Fire Gun"}},
    {{"D Up", "FlashLight", ""}},
    {{"D Left", "Missile Lck", "Pistol"}},
    {{"D Right", "", "Plasma"}},
    {{"D Down", "Mouse Type", ""}},
    {{"L3", "Change Camera", ""}},
    {{"R3", "Toggle Mouse", ""}},
    {{"Back", "Switch Pilot", ""}},
    {{"Start", "Menu", ""}},
};

constexpr float kControlsColumnX[3] = {0.35f, 0.6f, 0.85f};
// The rows stay inside the menu's frame and clear of the version line in
// the lower right corner.
constexpr float kTopRowY = 0.88f, kRowStep = 0.037f;
constexpr float kLabelHalfWidth = 0.1f, kWideLabelHalfWidth = 0.15f, kLabelHalfHeight = 0.017f;

}  // namespace

void MenuSystem::buildKeyboardControls() {
    int row = 0;
    for (const ControlsRow& r : kKeyboardRows) {
        const float y = kTopRowY - kRowStep * static_cast<float>(row);
        for (int column = 0; column < 3; ++column) {
            const float halfWidth = column == 0 && row >= kFirstWideRow ? kWideLabelHalfWidth : kLabelHalfWidth;
            add(kControlsColumnX[column], y, halfWidth, kLabelHalfHeight, r.cells[column], menu::Label);
        }
        ++row;
    }
    buildControlButtons();
}

void MenuSystem::buildGamepadControls() {
    int row = 0;
    for (const ControlsRow& r : kGamepadRows) {
        const float y = kTopRowY - kRowStep * static_cast<float>(row);
        for (int column = 0; column < 3; ++column)
            add(kControlsColumnX[column], y, kLabelHalfWidth, kLabelHalfHeight, r.cells[column], menu::Label);
        ++row;
    }
    buildControlButtons();
}

void MenuSystem::buildControlButtons() {
    add(0.1f, 0.6f, 0.1f, 0.03f, "Back", menu::MainScreen);
    add(0.1f, 0.5f, 0.1f, 0.03f, "Ship", menu::KeyboardControlsScreen);
    add(0.1f, 0.4f, 0.1f, 0.03f, "x360", menu::GamepadControlsScreen);
}
