#pragma once
// GameWorld's multiplayer collaborator: the client of the game server and
// the socket it talks through, and the game's side of the client's port
// (the menu's Connect button, the message list, entering play). The tick
// polls the socket, hands what came to the client and sends what it queued.
#include <string>

#include "netplay/NetClient.h"
#include "platform/TcpConnector.h"
#include "ui/ProgressStore.h"

class GameWorld;

class NetSession : public NetHost {
public:
    static constexpr uint16_t kDefaultPort = 3000;

    explicit NetSession(GameWorld& world);

    // "Connect": the address is "host" or "host:port". Never waits for the
    // server: the tick finishes the connection or reports its failure.
    void connect(const std::string& address, const std::string& playerName);
    // "Launch" with the character selected on the characters screen.
    bool launch();
    // "Disconnect": leaves the server and goes back to the title.
    void disconnect();
    // Once per game tick: the socket, the client's timers, the socket again.
    void step();

    bool connected() const { return client.connected(); }
    // Writes the characters, credits and hand weapons to the progress file;
    // false when nothing was written (never loaded, a damaged file kept, or
    // the write failed).
    bool saveProgress();
    // The game's tick stands still while the server describes the system.
    bool joining() const { return client.stage() == NetStage::Joining; }
    void sendText(const std::string& text, int type);
    // "Fly" at a station's shop.
    void chooseShip(int ship);

    NetClient client;
    TcpConnector transport;

    // --- NetHost ---
    void say(const std::string& text, bool highlight) override;
    void showCharacters() override;
    void systemStarting() override;
    void ownShipAssigned(Ship* ship, bool entering) override;
    const Ship* localShip() const override;
    void connectionEnded(NetFailure why) override;
    void galaxyFrame(const GalaxyData& frame) override;
    void enteredGalaxyNode(int index) override;
    void creditsEarned(int32_t amount) override;
    void characterLost() override;
    void bodyRespawned() override;

private:
    LocalPlayerState localState() const;

    GameWorld& world_;
    std::string address_;     // as typed, for the history
    std::string playerName_;
    ProgressStore progress_;
};
