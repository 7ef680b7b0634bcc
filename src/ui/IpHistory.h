#pragma once
// "cfg/ipHistory.txt": the player's name and the servers connected to, most
// recent first:
//   playerName: NAME
//   ipAddress: HOST[:PORT]
//   ipAddress: ...
// Each value is one word, as the multiplayer screen's boxes hold them.
#include <istream>
#include <string>
#include <vector>

struct IpHistory {
    static constexpr size_t kMaxAddresses = 8;

    std::string playerName;
    std::vector<std::string> addresses;  // most recent first, no repeats
};

IpHistory readIpHistory(std::istream& in);
IpHistory readIpHistory(const std::string& path);  // empty when missing
std::string encodeIpHistory(const IpHistory& history);
// A successful connection: the address goes first (once), the oldest beyond
// the bound drop off, and the file is replaced whole. False when it could not
// be written; the connection goes ahead regardless.
bool recordConnection(const std::string& path, const std::string& playerName, const std::string& address);
