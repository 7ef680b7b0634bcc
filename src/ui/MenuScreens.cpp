// Screen builders: main, single player, multiplayer and options. A screen is
// rebuilt from the current settings every time it is entered, so its value
// captions and slider positions always show the state of that moment.
#include <string_view>

#include "config/ProcessSettings.h"
#include "ui/IpHistory.h"
#include "ui/MenuIds.h"
#include "ui/MenuSystem.h"
#include "ui/MenuValueLabels.h"

namespace {

// Layout of the columns of buttons on the main and single-player screens.
constexpr float kColumnX = 0.5f, kColumnHalfWidth = 0.15f, kRowHalfHeight = 0.04f;
// The Back button sits left of the main column.
constexpr float kBackX = 0.2f, kBackY = 0.5f, kBackHalfWidth = 0.1f;

// A null link yields the fallback, so a screen can be built before that setting is linked.
template <typename T>
T valueOr(const T* pointer, T fallback) {
    return pointer ? *pointer : fallback;
}

}  // namespace

const char* difficultyLabel(int32_t difficulty) {
    // Zero or below reads Rookie, 1 reads Veteran, and anything higher reads Ace.
    if (difficulty <= 0) return "Rookie";
    return difficulty == 1 ? "Veteran" : "Ace";
}

const char* mouseTypeLabel(int32_t mouseType) {
    // Values up to 1 read A, 2 reads B, and 3 or more reads C.
    if (mouseType <= 1) return "A";
    return mouseType == 2 ? "B" : "C";
}

float sliderPosition(float value) {
    // A NaN fails every comparison, so this test sends it to 0 along with zero and negative
    // values.
    if (!(value > 0.0f)) return 0.0f;  // also NaN
    return value < 1.0f ? value : 1.0f;
}

// Dragging sets 45 + 15 v degrees, so the knob is placed by the same rule.
float fovToSlider(float fovDegrees) { return sliderPosition((fovDegrees - 45.0f) / 15.0f); }

void MenuSystem::buildScreen(int screen, bool placeNow) {
    // placing_ holds placeNow only while the builder runs and is false again once it returns.
    placing_ = placeNow;
    switch (screen) {
        case menu::SinglePlayerScreen: buildSinglePlayer(); break;
        case menu::MultiPlayerScreen:
            // While connected, the multiplayer id opens the characters screen instead.
            if (isConnected()) buildCharacters();
            else buildMultiPlayer();
            break;
        case menu::OptionsScreen: buildOptions(); break;
        case menu::CharactersScreen: buildCharacters(); break;
        case menu::KeyboardControlsScreen: buildKeyboardControls(); break;
        case menu::GamepadControlsScreen: buildGamepadControls(); break;
        case menu::SaveGameScreen: buildSlots(true); break;
        case menu::LoadGameScreen: buildSlots(false); break;
        // MainScreen and any unknown id build the main screen.
        default: buildMain(); break;
    }
    placing_ = false;
}

void MenuSystem::buildMain() {
    const float h = kRowHalfHeight, w = kColumnHalfWidth;
    // Single player is greyed out while connected.
    add(kColumnX, 0.6f, w, h, "SinglePlayer", isConnected() ? menu::Disabled : menu::SinglePlayerScreen);
    add(kColumnX, 0.5f, w, h, "MultiPlayer", menu::MultiPlayerScreen);
    add(kColumnX, 0.4f, w, h, "Options", menu::OptionsScreen);
    add(kColumnX, 0.3f, w, h, "Creative", menu::Creative);
    add(kColumnX, 0.2f, w, h, "Controls", menu::KeyboardControlsScreen);
    add(kColumnX, 0.1f, w, h, "Quit Game", menu::QuitGame);
}

void MenuSystem::buildSinglePlayer() {
    const float h = kRowHalfHeight, w = kColumnHalfWidth;
    add(kColumnX, 0.6f, w, h, "SinglePlayer", menu::SinglePlayerScreen);
    add(kColumnX, 0.5f, w, h, "New Game", menu::NewGame);
    // Saving needs the mission map and exiting needs a mission. Otherwise each entry is a disabled
    // placeholder.
    add(kColumnX, 0.4f, w, h, "Save Game", onMissionMap() ? menu::SaveGameScreen : menu::Disabled);
    add(kColumnX, 0.3f, w, h, "Load Game", menu::LoadGameScreen);
    add(kColumnX, 0.2f, w, h, "Exit Mission", inMission() ? menu::ExitMission : menu::Disabled);
    add(kBackX, kBackY, kBackHalfWidth, h, "Back", menu::MainScreen);
}

void MenuSystem::buildMultiPlayer() {
    const float h = kRowHalfHeight;
    // Once joined, the top entry is a "Disconnect" caption with the Label id, so it is never
    // hovered.
    if (isJoined()) add(kColumnX, 0.6f, kColumnHalfWidth, h, "Disconnect", menu::Label);
    else add(kColumnX, 0.6f, kColumnHalfWidth, h, "MultiPlayer", menu::MultiPlayerScreen);
    add(0.48f, 0.5f, 0.13f, h, "Player Name", menu::TextEntry, MenuKindTextBox);
    // The address box starts at the loopback host. readIpHistory below may replace it.
    add(0.48f, 0.4f, 0.13f, h, "IP Address", menu::TextEntry, MenuKindTextBox)->setText(kLoopbackHost);
    // The Connect button is also kept in the member connectButton.
    connectButton = add(kColumnX, 0.3f, kColumnHalfWidth, h, "Connect", menu::Connect);
    add(kBackX, kBackY, kBackHalfWidth, h, "Back", menu::MainScreen);
    // This must run after both boxes exist, because it finds them by id.
    readIpHistory();
}

// The last name typed and the most recent server fill the two boxes.
void MenuSystem::readIpHistory() {
    // The global qualifier calls the free function. Unqualified, the name would find this member
    // itself.
    const IpHistory history = ::readIpHistory(std::string(kIpHistoryPath));
    MenuItem* nameBox = findById(menu::TextEntry);
    // The address box is taken as the widget right after the first TextEntry, which depends on the
    // name box being added just before the address box.
    MenuItem* addressBox = nameBox ? nameBox->next.get() : nullptr;
    // An empty history leaves the presets as they are.
    if (nameBox && !history.playerName.empty()) nameBox->setText(history.playerName);
    if (addressBox && !history.addresses.empty()) addressBox->setText(history.addresses.front());
}

void MenuSystem::buildOptions() {
    const float h = 0.03f;
    // Without links, difficulty shows Veteran and mouse type shows A.
    const int32_t difficulty = valueOr(links.difficulty, 1);
    const int32_t mouseType = valueOr(links.mouseType, 1);

    add(0.2f, 0.9f, 0.08f, h, "Options", menu::OptionsScreen);
    add(0.5f, 0.9f, 0.15f, h, "Difficulty", menu::Label);
    add(0.8f, 0.9f, 0.1f, h, difficultyLabel(difficulty), menu::DifficultyValue);
    add(0.5f, 0.825f, 0.15f, h, "Mouse Type", menu::Label);
    add(0.8f, 0.825f, 0.1f, h, mouseTypeLabel(mouseType), menu::MouseTypeValue);
    // Slider pointers are kept so their positions can be set once every widget is added.
    MenuItem* music = add(0.43f, 0.75f, 0.08f, h, "Music", menu::MusicSlider, MenuKindSlider);
    MenuItem* effects = add(0.43f, 0.675f, 0.08f, h, "Sound", menu::SoundSlider, MenuKindSlider);
    MenuItem* mouse = add(0.43f, 0.6f, 0.08f, h, "Mouse", menu::MouseSlider, MenuKindSlider);
    MenuItem* fov = add(0.43f, 0.525f, 0.08f, h, "FOV", menu::FovSlider, MenuKindSlider);
    MenuItem* nebulae = add(0.43f, 0.45f, 0.08f, h, "Nebulae", menu::NebulaeSlider, MenuKindSlider);
    add(kBackX, 0.525f, kBackHalfWidth, h, "Back", menu::MainScreen);
    add(0.5f, 0.375f, 0.15f, h, "Full Screen", menu::Label);
    add(0.85f, 0.375f, 0.1f, h, onOffLabel(valueOr(links.fullscreen, 0) != 0), menu::FullScreenValue);
    add(0.5f, 0.3f, 0.15f, h, "Invert Y", menu::Label);
    add(0.85f, 0.3f, 0.1f, h, onOffLabel(processSettings.invertY != 0), menu::InvertYValue);
    add(0.45f, 0.225f, 0.2f, h, "Occlusion Query", menu::Label);
    add(0.45f, 0.15f, 0.2f, h, "Shader Objects", menu::Label);
    add(0.45f, 0.075f, 0.2f, h, "Normal Mapping", menu::Label);
    add(0.85f, 0.225f, 0.07f, h, onOffLabel(processSettings.useOcclusionQuery != 0), menu::OcclusionQueryValue);
    add(0.85f, 0.15f, 0.07f, h, onOffLabel(processSettings.useShader != 0), menu::ShaderObjectsValue);
    add(0.85f, 0.075f, 0.07f, h, onOffLabel(processSettings.useNormalMapping != 0), menu::NormalMappingValue);

    effects->value = sliderPosition(valueOr(links.effectsLevel, 0.5f));
    music->value = sliderPosition(valueOr(links.musicLevel, 0.5f));
    // Sensitivity is halved onto the track. For example, 1.0 sits at the middle, and 2.0 or more
    // pins the knob to the end.
    mouse->value = sliderPosition(valueOr(links.mouseSensitivity, 1.0f) * 0.5f);
    nebulae->value = sliderPosition(valueOr(links.nebulaeDetail, 0.6f));
    // For example, the 45-degree fallback gives 0, 52.5 gives 0.5, and 60 or more gives 1.
    fov->value = fovToSlider(valueOr(links.FOV, 45.0f));
}
