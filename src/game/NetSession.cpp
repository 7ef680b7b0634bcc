// The game's side of the multiplayer client: connecting from the menu,
// launching a character, leaving, and what the client's messages do to the
// player, the menu and the message list.
#include "game/NetSession.h"

#include "game/GameWorld.h"
#include "game/ShellPort.h"
#include "interior/PlayerHandWeapons.h"
#include "interior/ShopShips.h"
#include "netplay/NetConnection.h"
#include "space/Ship.h"
#include "ui/CharacterFile.h"
#include "ui/IpHistory.h"
#include "ui/MenuCharacterActions.h"
#include "ui/MenuIds.h"

namespace {
// The Connect button's states (MenuSystem::connectState).
constexpr int kConnecting = 1, kConnected = 2, kFailure = -1, kBusy = -2, kWrongVersion = -3;

// What the wire calls the current hand weapon: 1 to 3, from the body's 0 to 2.
int32_t handWeaponCode(const Body& body) { return body.currentWeapon >= 0 && body.currentWeapon < 3 ? body.currentWeapon + 1 : 0; }

FactionCode factionCode(int faction) {
    if (faction == FactionPirate) return FactionCode::Pirate;
    if (faction == FactionAlien) return FactionCode::Alien;
    return FactionCode::Service;
}

// The progress file keeps the plasma gun and the chain gun.
HandWeaponStock stockOf(const Body& body) {
    HandWeaponStock s;
    s.plasmaOwned = body.handWeapons[kPlasmaGun].owned ? 1 : 0;
    s.plasmaAmmo = body.handWeapons[kPlasmaGun].ammo;
    s.chainOwned = body.handWeapons[kChainGun].owned ? 1 : 0;
    s.chainAmmo = body.handWeapons[kChainGun].ammo;
    return s;
}

void giveStock(Body& body, const HandWeaponStock& s) {
    body.handWeapons[kPlasmaGun].owned = s.plasmaOwned != 0;
    body.handWeapons[kPlasmaGun].ammo = s.plasmaAmmo;
    body.handWeapons[kChainGun].owned = s.chainOwned != 0;
    body.handWeapons[kChainGun].ammo = s.chainAmmo;
}

const char* failureText(NetFailure why) {
    switch (why) {
        case NetFailure::Lost: return "Lost the connection to the server";
        case NetFailure::ServerBusy: return "The server is full";
        case NetFailure::WrongVersion: return "The server runs another version";
        case NetFailure::JoinTimeout: return "The server did not answer the launch";
        case NetFailure::Unreachable:
        case NetFailure::None: break;
    }
    return "Disconnected";
}
}  // namespace

NetSession::NetSession(GameWorld& world) : client(world.solarSystem, *this), world_(world) {}

void NetSession::connect(const std::string& address, const std::string& playerName) {
    MenuSystem& menus = world_.menus;
    if (client.connected() || client.stage() == NetStage::Connecting) return;
    // The characters between runs come with the first connection of a run.
    if (!progress_.loaded()) {
        HandWeaponStock weapons = stockOf(world_.player.body);
        const std::string problem = progress_.load(menus.roster, weapons);
        giveStock(world_.player.body, weapons);
        if (!problem.empty()) say(problem, true);
    }
    address_ = address;
    playerName_ = playerName;
    world_.galaxy = GalaxyMap{};  // each server sends its own galaxy
    std::string host;
    uint16_t port = kDefaultPort;
    menus.connectState = kConnecting;
    menus.connectLabelCounter = 0;
    client.beginConnecting();
    if (!splitHostPort(address, kDefaultPort, host, port) || !transport.start(host, port))
        client.connectionFailed(NetFailure::Unreachable);
}

bool NetSession::launch() {
    MenuSystem& menus = world_.menus;
    // A living player keeps its character.
    if (world_.mpJoined && !world_.playerShipDestroyed()) return false;
    int faction = 0, slot = 0;
    if (!selectedCharacter(menus, faction, slot)) return false;
    const CharacterRecord& record = menus.roster.record(faction, slot);
    LaunchCharacter character;
    character.name = playerName_.empty() ? record.nameText() : playerName_;
    character.extra = record.extra;
    character.faction = factionCode(faction);
    character.shipChoice = ownedShopShipOfType(record);
    if (!client.launch(character)) return false;
    menus.roster.currentFaction = faction;
    menus.roster.currentSlot = slot;
    saveProgress();
    world_.mpJoined = false;
    world_.playerId = -1;
    flushConnection(transport, client);
    return true;
}

bool NetSession::saveProgress() { return progress_.save(world_.menus.roster, stockOf(world_.player.body)); }

void NetSession::disconnect() {
    saveProgress();
    client.disconnect();
    transport.close();
    world_.mpJoined = false;
    world_.playerId = -1;
    world_.menus.connectState = 0;
    world_.menus.connectLabelCounter = 0;
    world_.returnToTitle();
}

void NetSession::sendText(const std::string& text, int type) {
    if (type == static_cast<int>(ClientMessage::ChatText)) client.sendChat(text);
    flushConnection(transport, client);
}

void NetSession::chooseShip(int ship) {
    client.chooseShip(ship);
    flushConnection(transport, client);
}

LocalPlayerState NetSession::localState() const {
    const Player& player = world_.player;
    LocalPlayerState s;
    s.ship = player.ship;
    s.piloting = player.activity == Piloting;
    s.position = player.body.position;
    s.velocity = player.body.velocity;
    s.yaw = player.body.yaw;
    s.pitch = player.body.pitch;
    s.eye = player.body.position + player.body.eyeOffset;
    s.viewYaw = player.body.yaw + player.body.yawOffset;
    s.viewPitch = player.body.pitch + player.body.pitchOffset;
    s.weapon = handWeaponCode(player.body);
    s.ammo = player.body.handWeapons[static_cast<size_t>(std::clamp(player.body.currentWeapon, 0, 2))].ammo;
    for (size_t i = 0; i < kControlFlagCount; ++i) s.controls[i] = player.controls.flags[i];
    return s;
}

void NetSession::step() {
    const LinkEvent event = pumpConnection(transport, client);
    if (event == LinkEvent::Connected) recordConnection(MenuSystem::kIpHistoryPath, playerName_, address_);
    if (client.stage() != NetStage::Idle) client.tick(localState());
    // The galaxy map's arrival test asks for the move; it is sent once.
    if (const std::optional<int> node = world_.galaxy.travelRequest) {
        world_.galaxy.travelRequest.reset();
        client.requestTravel(*node);
    }
    flushConnection(transport, client);
}

// --- what the client tells the game ---

void NetSession::say(const std::string& text, bool highlight) { world_.addMessageHighlighted(text, highlight); }

void NetSession::showCharacters() {
    world_.menus.connectState = kConnected;
    world_.menuOpen = true;
    world_.menus.showScreen(menu::CharactersScreen);
}

void NetSession::systemStarting() {
    // The old level goes; the server's ships arrive into an empty one.
    world_.prepareStage(4);
    world_.player.ownShip = nullptr;
}

void NetSession::ownShipAssigned(Ship* ship, bool entering) {
    Player& player = world_.player;
    player.ship = ship;
    if (entering || player.ownShip == nullptr) player.ownShip = ship;
    world_.solarSystem.setPlayerShip(ship);
    if (!entering) return;
    world_.mpJoined = true;
    world_.playerId = client.playerId();
    world_.menus.connectState = kConnected;
    world_.startLevel(-1);
    world_.menuOpen = false;
    if (world_.shell) world_.shell->hidePointer();
}

const Ship* NetSession::localShip() const { return world_.player.ship; }

void NetSession::galaxyFrame(const GalaxyData& frame) { world_.galaxy.apply(frame); }

void NetSession::enteredGalaxyNode(int index) { world_.galaxy.enterNode(index); }

void NetSession::creditsEarned(int32_t amount) {
    CharacterRoster& roster = world_.menus.roster;
    roster.addCredits(roster.currentFaction, amount);
    saveProgress();
}

void NetSession::characterLost() {
    CharacterRoster& roster = world_.menus.roster;
    // A destroyed character is gone for good, on disk at once too; the
    // characters screen the menu opens on lists only the living.
    if (!roster.remove(roster.currentFaction, roster.currentSlot)) return;
    saveProgress();
    world_.menus.showScreen(menu::CharactersScreen);
}

void NetSession::bodyRespawned() {
    Player& player = world_.player;
    Body& body = player.body;
    // The first berth of the ship the body is in; in a ship without berths
    // the body stays where it fell.
    if (player.ship != nullptr && !player.ship->berths.empty()) body.position = player.ship->berths.front().offset;
    body.velocity = {};
    body.health = 100;
}

void NetSession::connectionEnded(NetFailure why) {
    saveProgress();
    transport.close();
    MenuSystem& menus = world_.menus;
    world_.mpJoined = false;
    world_.playerId = -1;
    menus.connectLabelCounter = 0;
    menus.connectState = why == NetFailure::ServerBusy ? kBusy : why == NetFailure::WrongVersion ? kWrongVersion : kFailure;
    if (why == NetFailure::Unreachable)
        say("Cannot connect to \"" + address_ + "\"" + (transport.error().empty() ? "" : ": " + transport.error()), true);
    else if (why != NetFailure::JoinTimeout)
        say(failureText(why), true);
    // A launch the server left unanswered goes back to the menu.
    if (why == NetFailure::JoinTimeout) world_.returnToTitle();
}
