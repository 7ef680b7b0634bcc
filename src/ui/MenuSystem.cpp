// The widget list and its passes: adding and finding widgets, hover and
// click, text entry, the Connect label and the screen-change animation.
#include "ui/MenuSystem.h"

#include "ui/MenuIds.h"

namespace {

constexpr size_t kMaxTypedLength = MenuTextBox::kTypedCapacity;
// "Connecting" gains a dot every this many frames, up to four dots.
constexpr int kConnectingPhaseFrames = 8;
constexpr int kConnectingPhases = 5;
// "Failure!" shows for this many frames before the button reads "Connect" again.
constexpr int kFailureFrames = 60;
// Character entries sit in the right-hand column of the characters screen.
constexpr float kEntryColumnFrom = 0.7f;

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

}  // namespace

void MenuSystem::init(const BitmapFont* textFont, const MenuLinks& gameLinks) {
    link(textFont, gameLinks);
    loadTextures();
    showFirstScreen();
}

void MenuSystem::link(const BitmapFont* textFont, const MenuLinks& gameLinks) {
    font = textFont;
    links = gameLinks;
    sound = links.playEffect;
}

void MenuSystem::showFirstScreen() {
    clearItems();
    buildScreen(menu::MainScreen, true);
}

MenuItem* MenuSystem::addItem(float x, float y, float halfWidth, float halfHeight, const std::string& label,
                              int32_t id, bool placeNow, int32_t kind) {
    std::unique_ptr<MenuItem> item = makeMenuItem(kind);
    item->x = x;
    item->targetY = y;
    item->y = placeNow ? y : MenuItem::kRestY;
    item->arrived = placeNow;
    item->halfWidth = halfWidth;
    item->halfHeight = halfHeight;
    item->setLabel(label);
    item->id = id;
    item->value = 0;
    MenuItem* added = item.get();
    if (!items) {
        items = std::move(item);
    } else {
        MenuItem* tail = lastItem;
        if (tail == nullptr)
            for (tail = items.get(); tail->next; tail = tail->next.get()) {}
        tail->next = std::move(item);
    }
    lastItem = added;
    return added;
}

MenuItem* MenuSystem::add(float x, float y, float halfWidth, float halfHeight, const std::string& label, int32_t id,
                          int32_t kind) {
    return addItem(x, y, halfWidth, halfHeight, label, id, placing_, kind);
}

MenuItem* MenuSystem::findById(int32_t id) const {
    for (MenuItem* it = items.get(); it; it = it->next.get())
        if (it->id == id) return it;
    return nullptr;
}

float MenuSystem::valueOf(int32_t id) const {
    const MenuItem* item = findById(id);
    return item ? item->value : 0.0f;
}

MenuItem* MenuSystem::findByLabel(const std::string& part) const {
    for (MenuItem* it = items.get(); it; it = it->next.get())
        if (it->label.find(part) != std::string::npos) return it;
    return nullptr;
}

const std::string* MenuSystem::textOf(const std::string& part) const {
    const MenuItem* item = findByLabel(part);
    return item ? &item->text : nullptr;
}

int MenuSystem::itemCount() const {
    int n = 0;
    for (MenuItem* it = items.get(); it; it = it->next.get()) ++n;
    return n;
}

bool MenuSystem::takesPointer(const MenuItem& item) const {
    // Whatever passes under the pointer while the menu slides is not what
    // the player aimed at: a leaving screen takes no pointer at all, and a
    // widget sliding in only once it sits where it is seen.
    return transition != -1 && item.arrived;
}

void MenuSystem::hover(float px, float py, int W, int H, bool pressing) {
    hoveredItem = nullptr;
    const bool leftDown = pressing || (links.leftButtonDown && links.leftButtonDown());
    for (MenuItem* it = items.get(); it; it = it->next.get()) {
        const bool wasHovered = it->hovered;
        const bool reachable = takesPointer(*it);
        if (reachable) it->hitTest(px, py, W, H);
        else it->dropPointer();
        if (it->hovered) {
            hoveredItem = it;
            if (!wasHovered && sound) sound(kHoverSound);
        }
        if (wasHovered && !it->hovered && sound) sound(kUnhoverSound);
        // Pressing on a slider's track moves its knob there.
        if (reachable && leftDown && menu::isSliderId(it->id) && it->inBand(py, H)) {
            const SliderTrack track = SliderTrack::of(*it, W);
            if (track.spans(px)) {
                it->value = track.valueAt(px);
                hoveredItem = it;
            }
        }
    }
}

int MenuSystem::click() {
    // Nothing on a leaving screen answers a click, not even its text boxes.
    if (transition == -1) return -1;
    focusedBox = nullptr;
    for (MenuItem* it = items.get(); it; it = it->next.get()) {
        auto* box = dynamic_cast<MenuTextBox*>(it);
        if (box == nullptr) continue;
        box->focused = box->valueBoxHovered;
        if (box->focused) focusedBox = box;
    }
    for (MenuItem* it = items.get(); it; it = it->next.get())
        if (it->id == menu::RadioEntry && it->hovered) selectRadio(*it);

    if (hoveredItem == nullptr) return -1;
    const int id = hoveredItem->id;
    if (id > menu::kLastActionId) {
        showScreen(id);
    } else if (id == menu::Connect) {
        connectState = 1;
        connectLabelCounter = 0;
    }
    return id;
}

void MenuSystem::selectRadio(MenuItem& item) {
    item.selected = !item.selected;
    if (!item.selected) return;
    // A row or a column is one radio group. The target height is compared,
    // so a widget still sliding into its row counts as part of it.
    for (MenuItem* other = items.get(); other; other = other->next.get())
        if (other != &item && (other->targetY == item.targetY || other->x == item.x)) other->selected = false;
    if (item.x < kEntryColumnFrom) fillCharacterName(factionOfLabel(item.label));
}

void MenuSystem::fillCharacterName(int faction) {
    if (faction < 0) return;
    if (MenuItem* nameBox = findByLabel("Char Name")) nameBox->setText(randomCharacterName(faction));
}

void MenuSystem::showScreen(int screen) {
    pendingScreen = screen;
    beginLeave();
}

void MenuSystem::beginLeave() {
    // Until the next hover pass, nothing here may still count as pointed at
    // (a slider dragged by a move that follows the click, say).
    hoveredItem = nullptr;
    for (MenuItem* it = items.get(); it; it = it->next.get()) {
        it->targetY = MenuItem::kRestY;
        it->arrived = false;
    }
    transition = -1;
}

void MenuSystem::updateConnectLabel() {
    if (connectButton == nullptr) return;
    switch (connectState) {
        case 1: {
            const int dots = (connectLabelCounter / kConnectingPhaseFrames) % kConnectingPhases;
            connectButton->setLabel("Connecting" + std::string(static_cast<size_t>(dots), '.'));
            ++connectLabelCounter;
            break;
        }
        case 2: connectButton->setLabel("Connected"); break;
        case -3: connectButton->setLabel("Wrong Server Version"); break;
        case -2: connectButton->setLabel("Server Busy"); break;
        case -1:
            connectButton->setLabel("Failure!");
            if (++connectLabelCounter > kFailureFrames) connectState = 0;
            break;
        default: connectButton->setLabel("Connect"); break;
    }
}

void MenuSystem::frameStep(float px, float py, int W, int H) {
    hover(px, py, W, H);
    updateConnectLabel();
    animateItems();
    completeScreenChange();
}

void MenuSystem::animateItems() {
    for (MenuItem* it = items.get(); it; it = it->next.get()) it->animate();
}

void MenuSystem::completeScreenChange() {
    if (transition != -1) return;
    for (MenuItem* it = items.get(); it; it = it->next.get())
        if (!it->arrived) return;
    clearItems();
    transition = 1;
    buildScreen(pendingScreen);
}

bool MenuSystem::logoShown() const {
    if (!items) return true;
    const std::string& first = items->label;
    return !(contains(first, "Options") || contains(first, "Disconnect") || contains(first, "Pitch Down") ||
             contains(first, "L Joy"));
}

bool MenuSystem::typeChar(char c) {
    if (focusedBox == nullptr || focusedBox->text.size() >= kMaxTypedLength) return false;
    focusedBox->text.push_back(c);
    return true;
}

void MenuSystem::eraseChar() {
    if (focusedBox != nullptr && !focusedBox->text.empty()) focusedBox->text.pop_back();
}

void MenuSystem::clearItems() {
    // Nothing may keep pointing into the list once it is gone.
    hoveredItem = nullptr;
    focusedBox = nullptr;
    connectButton = nullptr;
    lastItem = nullptr;
    // Unlink one by one, so a long list does not recurse in its destructors.
    while (items) items = std::move(items->next);
}

void MenuSystem::removeItem(MenuItem* item) {
    if (item == nullptr) return;
    std::unique_ptr<MenuItem>* link = &items;
    MenuItem* previous = nullptr;
    while (*link && link->get() != item) {
        previous = link->get();
        link = &(*link)->next;
    }
    if (!*link) return;
    if (hoveredItem == item) hoveredItem = nullptr;
    if (focusedBox == item) focusedBox = nullptr;
    if (connectButton == item) connectButton = nullptr;
    if (lastItem == item) lastItem = previous;
    *link = std::move((*link)->next);
}

void MenuSystem::refreshSinglePlayer() {
    if (!items || items->id != menu::SinglePlayerScreen) return;
    if (MenuItem* save = findByLabel("Save Game")) save->id = onMissionMap() ? menu::SaveGameScreen : menu::Disabled;
    if (MenuItem* exit = findByLabel("Exit Mission")) exit->id = inMission() ? menu::ExitMission : menu::Disabled;
}

bool MenuSystem::pressedSlider(int& itemId, float& value) const {
    if (hoveredItem == nullptr || !menu::isSliderId(hoveredItem->id)) return false;
    itemId = hoveredItem->id;
    value = hoveredItem->value;
    return true;
}
