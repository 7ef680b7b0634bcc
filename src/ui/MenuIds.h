#pragma once
// Action ids of menu widgets and the screens they lead to. A click on any
// widget whose id is above kLastActionId switches to the screen of that id.
#include <cstdint>

namespace menu {

enum Id : int32_t {
    NewGame = 0,
    Creative = 1,
    QuitGame = 2,
    FullScreenValue = 3,
    InvertYValue = 4,
    MusicSlider = 7,
    SoundSlider = 8,
    Connect = 9,
    CreateCharacter = 10,
    DeleteCharacter = 11,
    Launch = 12,
    Disconnect = 13,
    TextEntry = 14,
    RadioEntry = 15,
    ExitMission = 16,
    DifficultyValue = 17,
    MouseTypeValue = 18,
    FovSlider = 19,
    NebulaeSlider = 20,
    MouseSlider = 21,
    OcclusionQueryValue = 23,
    ShaderObjectsValue = 24,
    NormalMappingValue = 25,
    Label = 26,     // headers and captions: never hovered
    Disabled = 27,  // a greyed-out entry: never hovered
    LoadSlot1 = 28, LoadSlot2 = 29, LoadSlot3 = 30,
    SaveSlot1 = 31, SaveSlot2 = 32, SaveSlot3 = 33,
    kLastActionId = 33,

    // Screens
    SinglePlayerScreen = 34,
    MultiPlayerScreen = 35,
    OptionsScreen = 36,
    CharactersScreen = 37,
    KeyboardControlsScreen = 38,
    GamepadControlsScreen = 39,
    SaveGameScreen = 40,
    LoadGameScreen = 41,
    MainScreen = 42,
};

// The five sliders, which the hover pass lets drag by their track whatever
// the widget's kind.
constexpr bool isSliderId(int32_t id) {
    return id == MusicSlider || id == SoundSlider || id == FovSlider || id == NebulaeSlider || id == MouseSlider;
}

constexpr bool isNeverHoveredId(int32_t id) { return id == Label || id == Disabled; }

constexpr bool isLoadSlot(int32_t id) { return id >= LoadSlot1 && id <= LoadSlot3; }
constexpr bool isSaveSlot(int32_t id) { return id >= SaveSlot1 && id <= SaveSlot3; }

}  // namespace menu
