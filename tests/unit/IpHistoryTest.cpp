// The connection history and the address box's "host:port".
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "platform/TcpConnector.h"
#include "support/TempFolder.h"
#include "ui/IpHistory.h"

TEST(IpHistory, ASuccessfulConnectionGoesFirstOnceAndTheListStaysBounded) {
    TempFolder folder;
    const std::string path = "ipHistory.txt";
    ASSERT_TRUE(recordConnection(path, "Kestrel", "10.0.0.1"));
    ASSERT_TRUE(recordConnection(path, "Kestrel", "server.lan:3001"));
    ASSERT_TRUE(recordConnection(path, "Wren", "10.0.0.1"));
    IpHistory h = readIpHistory(path);
    EXPECT_EQ(h.playerName, "Wren");
    EXPECT_EQ(h.addresses, (std::vector<std::string>{"10.0.0.1", "server.lan:3001"}));

    for (int i = 0; i < 20; ++i) recordConnection(path, "Wren", "10.0.1." + std::to_string(i));
    h = readIpHistory(path);
    ASSERT_EQ(h.addresses.size(), IpHistory::kMaxAddresses);
    EXPECT_EQ(h.addresses.front(), "10.0.1.19");
    // Nothing but the file itself is left behind by the replacing writes.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);

    // A name with blanks is kept as one word, so it reads back whole.
    recordConnection(path, "Kes trel", "localhost");
    // The blank inside the name is written as an underscore.
    EXPECT_EQ(readIpHistory(path).playerName, "Kes_trel");
    // Reading also drops repeats and keeps the first place of each address.
    std::istringstream repeated("ipAddress: a\nipAddress: b\nipAddress: a\n");
    EXPECT_EQ(readIpHistory(repeated).addresses, (std::vector<std::string>{"a", "b"}));
}

// With no colon, the default port is used. A port must be digits from 1 to 65535, and the host
// must not be empty. Host and port are checked only when the split succeeds.
TEST(IpHistory, AddressesSplitIntoHostAndPort) {
    const struct {
        const char* text;
        bool ok;
        const char* host;
        uint16_t port;
    } cases[] = {
        {"localhost", true, "localhost", 3000},  {"10.1.2.3:4000", true, "10.1.2.3", 4000},
        {"host:65535", true, "host", 65535},     {"host:0", false, "host", 3000},
        {"host:65536", false, "host", 3000},     {"host:12ab", false, "host", 3000},
        {":3000", false, "", 3000},              {"", false, "", 3000},
    };
    for (const auto& c : cases) {
        std::string host;
        uint16_t port = 0;
        EXPECT_EQ(splitHostPort(c.text, 3000, host, port), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(host, c.host) << c.text;
            EXPECT_EQ(port, c.port) << c.text;
        }
    }
}
