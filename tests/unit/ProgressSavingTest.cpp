// The characters file follows the game: read on the first "Connect" of a
// run, written after every change of credits or characters and on every
// way the connection ends, and never replaced when it could not be read.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/RoutingFixture.h"
#include "ui/CharacterFile.h"
#include "ui/ProgressStore.h"

namespace {
std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

CharacterRoster twoServiceCharacters() {
    CharacterRoster r;
    r.credits[FactionService] = 5000;
    r.credits[FactionPirate] = 70;
    r.characterCount[FactionService] = 2;
    std::strcpy(r.characters[0].name, "Ann");
    std::strcpy(r.characters[1].name, "Bea");
    return r;
}

class ProgressSaving : public RoutingTest {
protected:
    void writeFile(const std::string& bytes) {
        std::filesystem::create_directories("cfg");
        std::ofstream(kCharacterFilePath, std::ios::binary) << bytes;
    }
    CharacterRoster onDisk() {
        CharacterRoster r;
        HandWeaponStock w;
        EXPECT_EQ(readCharacterFile(kCharacterFilePath, r, w), CharacterFileStatus::Read);
        return r;
    }
    // "Connect" to a port nobody listens on: the file is read, and the
    // connection fails a little later, as a dropped one does.
    void connectAndFail() {
        world.net.connect("127.0.0.1:1", "");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (world.net.client.stage() == NetStage::Connecting && std::chrono::steady_clock::now() < deadline)
            world.net.step();
    }
    bool said(const std::string& text) {
        for (int i = 0; i < world.messages.count(); ++i)
            if (world.messages.text(i) == text) return true;
        return false;
    }
};
}  // namespace

TEST_F(ProgressSaving, CreditsAndLossesReachTheFileAtOnceAndEveryEndOfAConnectionSavesIt) {
    writeFile(encodeCharacterFile(twoServiceCharacters(), {}));
    world.net.connect("127.0.0.1:1", "");
    EXPECT_EQ(world.menus.roster.credits[FactionService], 5000) << "read on Connect";
    world.menus.roster.currentSlot = 1;

    world.net.creditsEarned(1000);
    EXPECT_EQ(onDisk().credits[FactionService], 6000);
    world.net.creditsEarned(-2000);
    EXPECT_EQ(onDisk().credits[FactionService], 4000);

    // Bea's ship was destroyed: she is gone from the file too.
    world.net.characterLost();
    CharacterRoster saved = onDisk();
    EXPECT_EQ(saved.characterCount[FactionService], 1);
    EXPECT_EQ(saved.characters[0].nameText(), "Ann");

    // Changes the menu makes are saved when the connection drops...
    world.menus.roster.credits[FactionPirate] = 90;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (world.net.client.stage() == NetStage::Connecting && std::chrono::steady_clock::now() < deadline)
        world.net.step();
    ASSERT_EQ(world.net.client.stage(), NetStage::Failed);
    EXPECT_EQ(onDisk().credits[FactionPirate], 90);
    // ... and on "Disconnect".
    world.menus.roster.credits[FactionPirate] = 95;
    world.net.disconnect();
    EXPECT_EQ(onDisk().credits[FactionPirate], 95);

    // A second Connect of the run keeps what the game holds: the dead
    // character does not come back, even from a file changed meanwhile.
    writeFile(encodeCharacterFile(twoServiceCharacters(), {}));
    world.net.connect("127.0.0.1:1", "");
    EXPECT_EQ(world.menus.roster.characterCount[FactionService], 1);
}

TEST_F(ProgressSaving, NothingIsWrittenBeforeTheFileWasRead) {
    writeFile(encodeCharacterFile(twoServiceCharacters(), {}));
    const std::string before = fileBytes(kCharacterFilePath);
    world.net.creditsEarned(1000);
    world.net.disconnect();
    EXPECT_EQ(fileBytes(kCharacterFilePath), before);
}

TEST_F(ProgressSaving, AFileThatCannotBeReadIsKeptAndThePlayerIsTold) {
    const std::string whole = encodeCharacterFile(twoServiceCharacters(), {});
    const struct {
        const char* what;
        std::string bytes;
        const char* message;
    } cases[] = {
        {"cut short", whole.substr(0, whole.size() - 9), kDamagedProgressMessage},
        {"another version", std::string("\x06\0\0\0", 4) + whole.substr(4), kOtherVersionProgressMessage},
    };
    for (const auto& c : cases) {
        ProgressStore store;
        writeFile(c.bytes);
        CharacterRoster roster;
        HandWeaponStock weapons;
        EXPECT_EQ(store.load(roster, weapons), c.message) << c.what;
        EXPECT_EQ(roster.characterCount[FactionService], 0) << c.what;
        EXPECT_FALSE(store.save(roster, weapons)) << c.what;
        EXPECT_EQ(fileBytes(kCharacterFilePath), c.bytes) << c.what;
    }

    // Through the game: the message shows, and neither a change nor the
    // end of the connection writes over the file.
    writeFile(cases[0].bytes);
    connectAndFail();
    EXPECT_TRUE(said(kDamagedProgressMessage));
    world.net.creditsEarned(1000);
    world.net.disconnect();
    EXPECT_EQ(fileBytes(kCharacterFilePath), cases[0].bytes);
}
