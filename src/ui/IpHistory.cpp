/*
 * Reads and writes the key-value lines of the connection history, and moves the latest server to
 * the front. readIpHistory keeps the last name line and the first eight distinct addresses in file
 * order, and ignores other lines. encodeIpHistory writes them back with blanks turned into
 * underscores by oneWord, so that wordAfter reads each value back as one word.
 */
#include "ui/IpHistory.h"

#include <algorithm>
#include <fstream>

#include "config/LineReader.h"
#include "platform/AtomicFile.h"

namespace {
constexpr std::string_view kNameKey = "playerName:";
constexpr std::string_view kAddressKey = "ipAddress:";

// The first run of non-blank characters after the key at the line's start.
bool wordAfter(std::string_view line, std::string_view key, std::string& word) {
    // The key must open the line: "ipAddress:  host:27 x" gives "host:27", and a key with nothing
    // after it gives false.
    if (line.substr(0, key.size()) != key) return false;
    line.remove_prefix(key.size());
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) return false;
    const size_t end = line.find_first_of(" \t", start);
    word.assign(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    return true;
}

// Words only: a space would split the value when it is read back.
std::string oneWord(const std::string& text) {
    std::string word = text;
    // "Big Joe" becomes "Big_Joe".
    std::replace_if(word.begin(), word.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }, '_');
    return word;
}
}  // namespace

IpHistory readIpHistory(std::istream& in) {
    IpHistory history;
    LineReader reader(in);
    std::string line, word;
    while (reader.next(line)) {
        if (wordAfter(line, kNameKey, word)) history.playerName = word;
        else if (wordAfter(line, kAddressKey, word) && history.addresses.size() < IpHistory::kMaxAddresses &&
                 std::find(history.addresses.begin(), history.addresses.end(), word) == history.addresses.end())
            history.addresses.push_back(word);
    }
    return history;
}

IpHistory readIpHistory(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty history.
    return in ? readIpHistory(in) : IpHistory{};
}

std::string encodeIpHistory(const IpHistory& history) {
    std::string text;
    if (!history.playerName.empty()) text += std::string(kNameKey) + " " + oneWord(history.playerName) + "\n";
    for (const std::string& address : history.addresses) text += std::string(kAddressKey) + " " + oneWord(address) + "\n";
    return text;
}

bool recordConnection(const std::string& path, const std::string& playerName, const std::string& address) {
    IpHistory history = readIpHistory(path);
    history.playerName = playerName;
    // Made one word before the erase so it matches the stored form; the read returns at most eight
    // addresses, so one trim after the insert is enough.
    const std::string word = oneWord(address);
    std::erase(history.addresses, word);
    history.addresses.insert(history.addresses.begin(), word);
    if (history.addresses.size() > IpHistory::kMaxAddresses) history.addresses.resize(IpHistory::kMaxAddresses);
    return writeFileAtomically(path, encodeIpHistory(history));
}
