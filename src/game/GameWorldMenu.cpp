// GameWorld's side of the in-game menu: the pointer dispatcher that acts on
// a clicked widget, sliders, text typed into the focused text box, the
// entries refreshed on opening, and drawing the menu while it is shown.
#include "game/GameWorldMenu.h"

#include "config/ProcessSettings.h"
#include "game/CampaignSlots.h"
#include "game/GameWorld.h"
#include "game/ShellPort.h"
#include "ui/MenuCharacterActions.h"
#include "ui/MenuIds.h"
#include "ui/MenuValueLabels.h"

namespace {

constexpr int kCreativeStage = 2;        // puts the player into the loaded level

void setLabel(MenuSystem& menus, int id, const char* caption) {
    if (MenuItem* item = menus.findById(id)) item->setLabel(caption);
}

// Flips a renderer switch. It can only be switched on when the driver
// offers what it needs; it can always be switched off.
void toggleRendererSwitch(int& setting, bool available) {
    if (setting != 0) setting = 0;
    else if (available) setting = 1;
}

// Loads or saves a slot for ids 28 to 33; false for any other id.
bool actOnSlot(GameWorld& world, int id) {
    if (menu::isLoadSlot(id)) {
        campaign::loadSlot(world, id - menu::LoadSlot1);
        return true;
    }
    if (!menu::isSaveSlot(id)) return false;
    const MenuItem* box = world.menus.findById(id);
    campaign::saveSlot(world, id - menu::SaveSlot1, box != nullptr ? box->text : std::string());
    return true;
}

}  // namespace

MenuLinks menuLinksOf(GameWorld& world) {
    MenuLinks links;
    links.difficulty = &world.difficulty;
    links.onMissionMap = [&world] { return *world.appMode == MissionMap; };
    links.inMission = [&world] { return *world.appMode == Playing; };
    links.mouseSensitivity = &world.mouseSensitivity;
    links.FOV = &world.FOV;
    links.nebulaeDetail = &world.solarSystem.nebulaeDetail;
    links.fullscreen = &world.fullscreen;
    links.mouseType = &world.pointer.MouseType;
    links.mpJoined = &world.mpJoined;
    links.musicLevel = &world.soundBank.musicVolume;
    links.effectsLevel = &world.soundBank.effectsVolume;
    links.connected = [&world] { return world.shell != nullptr && world.shell->connected(); };
    links.playEffect = [&world](int entry) { world.soundBank.playEffect(entry); };
    return links;
}

void GameWorld::menuPointer(int x, int y, bool clicked) {
    pointer.pointerX = x;
    pointer.pointerY = y;
    if (!clicked) return;
    menus.hover(static_cast<float>(x), static_cast<float>(viewportHeight - y), viewportWidth, viewportHeight, true);
    const int id = menus.click();

    switch (id) {
        case menu::NewGame:
            // A campaign starts only from the title; in play it just closes the menu.
            if (*appMode == TitleMenu) newGame();
            if (shell) shell->hidePointer();
            menuOpen = false;
            break;
        case menu::Creative:
            writeSettings();
            *appMode = Playing;
            if (!levelReady) prepareStage(kCreativeStage);
            if (shell) shell->hidePointer();
            pointer.GamepadIdle = 2;
            menuOpen = false;
            break;
        case menu::QuitGame:
            // The shell stores the window size, writes the settings and ends
            // the program with a success status.
            if (net.connected()) net.saveProgress();
            if (shell) shell->quitGame();
            break;
        case menu::FullScreenValue:
            fullscreen = fullscreen != 0 ? 0 : 1;
            setLabel(menus, id, onOffLabel(fullscreen != 0));
            if (shell) shell->showFullScreen(fullscreen != 0);
            break;
        case menu::InvertYValue:
            processSettings.invertY = processSettings.invertY != 0 ? 0 : 1;
            setLabel(menus, id, onOffLabel(processSettings.invertY != 0));
            break;
        case menu::Connect: {
            writeSettings();
            const std::string* address = menus.textOf("IP Address");
            const std::string* name = menus.textOf("Player Name");
            net.connect(address ? *address : std::string(), name ? *name : std::string());
            break;
        }
        case menu::CreateCharacter:
            if (createCharacter(menus)) net.saveProgress();
            break;
        case menu::DeleteCharacter:
            if (deleteCharacter(menus, mpJoined)) {
                addMessage("Deleting Character");
                net.saveProgress();
            }
            break;
        case menu::Launch:
            if (net.launch()) addMessage("Launching...");
            break;
        case menu::Disconnect:
            net.disconnect();
            break;
        case menu::ExitMission:
            enterMissionMap();
            break;
        case menu::DifficultyValue:
            difficulty = nextDifficulty(difficulty);
            setLabel(menus, id, difficultyLabel(difficulty));
            break;
        case menu::MouseTypeValue:
            pointer.MouseType = nextMouseType(pointer.MouseType);
            setLabel(menus, id, mouseTypeLabel(pointer.MouseType));
            break;
        case menu::OcclusionQueryValue:
            toggleRendererSwitch(processSettings.useOcclusionQuery, menus.rendererCaps().occlusionQuery);
            setLabel(menus, id, onOffLabel(processSettings.useOcclusionQuery != 0));
            break;
        case menu::ShaderObjectsValue: {
            const bool wasOn = processSettings.useShader != 0;
            toggleRendererSwitch(processSettings.useShader, menus.rendererCaps().shaderObjects);
            if (wasOn) unbindShaderProgram();
            setLabel(menus, id, onOffLabel(processSettings.useShader != 0));
            break;
        }
        case menu::NormalMappingValue:
            toggleRendererSwitch(processSettings.useNormalMapping, menus.rendererCaps().shaderObjects);
            setLabel(menus, id, onOffLabel(processSettings.useNormalMapping != 0));
            break;
        default:
            // Screen changes, text-box focus and radio selection already
            // happened in the click pass.
            actOnSlot(*this, id);
            break;
    }
}

bool GameWorld::pressedSlider(int& itemId, float& value) const { return menus.pressedSlider(itemId, value); }

bool GameWorld::activateHighlightedMenuEntry() {
    // Enter acts like a click only on a save or load slot: the one under the
    // pointer, or the one whose name is being typed.
    const MenuItem* slot = menus.highlighted();
    if (slot == nullptr || !(menu::isLoadSlot(slot->id) || menu::isSaveSlot(slot->id))) slot = menus.focusedBox;
    return slot != nullptr && actOnSlot(*this, slot->id);
}

void GameWorld::refreshSinglePlayerMenu() { menus.refreshSinglePlayer(); }

bool GameWorld::typeIntoMenu(char c) { return menus.typeChar(c); }

void GameWorld::eraseMenuCharacter() { menus.eraseChar(); }

bool GameWorld::menuShown() const { return *appMode == TitleMenu || menuOpen; }

void GameWorld::menuFrameStep() {
    if (!menuShown()) return;
    menus.frameStep(static_cast<float>(pointer.pointerX), static_cast<float>(viewportHeight - pointer.pointerY), viewportWidth,
                    viewportHeight);
}

void GameWorld::drawMenu() {
    if (menuShown()) menus.draw(viewportWidth, viewportHeight);
}
