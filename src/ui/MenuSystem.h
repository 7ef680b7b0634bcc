#pragma once
// The in-game menu: one linked list of widgets that makes up the current
// screen, drawn over the title scene, the play view or the mission map.
// Changing screens lets the widgets slide together and fade out, deletes
// them and builds the next screen, whose widgets slide into place. What a
// click on a widget does is decided by GameWorld's dispatcher.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ui/MenuCharacters.h"
#include "ui/MenuItem.h"
#include "ui/RendererCaps.h"

struct BitmapFont;

// The settings and state the screens show and edit, owned by the game.
// Missing pointers read as the settings' initial values.
struct MenuLinks {
    int32_t* difficulty = nullptr;        // 0 Rookie, 1 Veteran, 2 Ace
    float* mouseSensitivity = nullptr;    // 0..2
    float* FOV = nullptr;                 // degrees, 45..60 from the slider
    float* nebulaeDetail = nullptr;       // 0..1
    int32_t* fullscreen = nullptr;        // 0 or 1
    int32_t* mouseType = nullptr;         // 1..3
    bool* mpJoined = nullptr;
    const float* musicLevel = nullptr;    // the sound system's volumes, 0..1
    const float* effectsLevel = nullptr;
    std::function<bool()> connected;       // a connection to the game server is up
    std::function<bool()> onMissionMap;    // the campaign map shows: "Save Game" is offered
    std::function<bool()> inMission;       // a mission is being flown: "Exit Mission" is offered
    std::function<bool()> leftButtonDown;  // the live left mouse button, not an event's
    std::function<void(int entry)> playEffect;  // interface sounds 0 and 1
};

class MenuSystem {
public:
    static constexpr int kHoverSound = 0;    // a widget becomes highlighted
    static constexpr int kUnhoverSound = 1;  // a widget loses its highlight
    static constexpr const char* kIpHistoryPath = "cfg/ipHistory.txt";
    static constexpr const char* kLoopbackHost = "localhost";

    MenuSystem() = default;
    MenuSystem(const MenuSystem&) = delete;
    MenuSystem& operator=(const MenuSystem&) = delete;

    // Start-up: keeps the font and the links, loads the three textures
    // (needs a current GL context) and places the main screen at once.
    void init(const BitmapFont* textFont, const MenuLinks& gameLinks);
    // The parts of init without GL.
    void link(const BitmapFont* textFont, const MenuLinks& gameLinks);
    void loadTextures();
    void showFirstScreen();

    // Appends a widget and makes it lastItem. It starts at kRestY and slides
    // to y unless placeNow.
    MenuItem* addItem(float x, float y, float halfWidth, float halfHeight, const std::string& label, int32_t id,
                      bool placeNow, int32_t kind);
    MenuItem* findById(int32_t id) const;
    float valueOf(int32_t id) const;
    MenuItem* findByLabel(const std::string& part) const;
    const std::string* textOf(const std::string& part) const;
    MenuItem* firstItem() const { return items.get(); }
    int itemCount() const;

    // The hover pass, pointer in pixels with the origin at the bottom-left.
    // Only widgets that have arrived take the pointer, and none while the
    // screen leaves; the others let go of it.
    // `pressing`: the left button went down with this pointer event, whatever
    // the button's state reads by the time the event is handled.
    void hover(float px, float py, int W, int H, bool pressing = false);
    // The click pass: the clicked widget's id, or -1 when none is hovered
    // (always while the screen leaves).
    int click();
    void showScreen(int screen);
    void beginLeave();

    // Once per drawn frame of the menu: the pointer's highlight at (px, py)
    // (pixels, origin bottom-left), the Connect label, the easing and a due
    // screen change.
    void frameStep(float px, float py, int W, int H);
    // Draws the menu as the frame step left it.
    void draw(int W, int H);
    void updateConnectLabel();
    void animateItems();
    void completeScreenChange();
    // The options, characters and controls screens hide the title logo.
    bool logoShown() const;

    // Text entry into the focused text box; false when nothing was typed.
    bool typeChar(char c);
    void eraseChar();

    void clearItems();
    // Unlinks and deletes one widget, forgetting every reference to it.
    void removeItem(MenuItem* item);

    // Builds a screen into the (empty) list.
    void buildScreen(int screen, bool placeNow = false);
    // Re-evaluates "Save Game" and "Exit Mission" while the single-player
    // screen shows; the menu calls it when it opens.
    void refreshSinglePlayer();
    // The slider being dragged or pointed at: its id and value.
    bool pressedSlider(int& itemId, float& value) const;
    // The widget under the pointer after the last hover pass.
    MenuItem* highlighted() const { return hoveredItem; }

    uint32_t barTexture = 0;     // "Textures/menubar.png", under every widget quad
    uint32_t borderTexture = 0;  // "Textures/border1.png", the frame behind the menu
    uint32_t logoTexture = 0;    // "Textures/logoTex.png", the title logo
    std::unique_ptr<MenuItem> items;  // first widget of the current screen
    MenuItem* lastItem = nullptr;     // the widget most recently added
    const BitmapFont* font = nullptr;
    std::function<void(int entry)> sound;
    MenuItem* connectButton = nullptr;  // the "Connect" button showing connectState
    int32_t pendingScreen = 0;          // built once the leave animation ends
    int32_t connectLabelCounter = 0;    // frames of "Connecting" or "Failure!"
    int32_t connectState = 0;  // 0 idle, 1 connecting, 2 connected, -1 failure, -2 busy, -3 wrong version
    MenuItem* hoveredItem = nullptr;
    MenuTextBox* focusedBox = nullptr;
    int32_t transition = 0;  // -1 leaving, 1 once a screen was built, 0 before the first change

    MenuLinks links;
    CharacterRoster roster;
    // What the driver offers, asked when a renderer toggle is clicked.
    std::function<RendererCaps()> rendererCaps = queryRendererCaps;

private:
    MenuItem* add(float x, float y, float halfWidth, float halfHeight, const std::string& label, int32_t id,
                  int32_t kind = MenuKindButton);
    bool takesPointer(const MenuItem& item) const;
    bool isConnected() const { return links.connected && links.connected(); }
    bool isJoined() const { return links.mpJoined && *links.mpJoined; }
    bool onMissionMap() const { return links.onMissionMap && links.onMissionMap(); }
    bool inMission() const { return links.inMission && links.inMission(); }
    void selectRadio(MenuItem& item);
    void fillCharacterName(int faction);

    void buildMain();
    void buildSinglePlayer();
    void buildMultiPlayer();
    void readIpHistory();
    void buildOptions();
    void buildKeyboardControls();
    void buildGamepadControls();
    void buildControlButtons();
    void buildSlots(bool saving);
    void buildCharacters();

    bool placing_ = false;  // builders place widgets at once instead of sliding them in
};
