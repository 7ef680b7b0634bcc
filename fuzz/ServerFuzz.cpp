// Any bytes as the frames of two clients talking to the server core: it
// never reads out of bounds, and every frame it sends decodes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>

#include "ServerCore.h"

namespace {
constexpr const char* kGalaxy =
    "system A 0 0 0.05 1\nship 8 0 0 0 -1500\nship 2 0 10 0 0\n"
    "system B 1 0 0.05 2\nship 4 1 0 0 0\nlink A B\n";

struct CheckingOutbox : ServerOutbox {
    void send(ConnectionId, const NetFrame& f) override {
        if (!decodeServerMessage(f)) std::abort();
    }
    void close(ConnectionId) override {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(kGalaxy);
    std::string error;
    CheckingOutbox outbox;
    ServerCore core(*readGalaxy(in, error), ArmourTable{}, outbox);
    core.onConnect(1);
    core.onConnect(2);
    // Past the version check, so the frames reach the rules behind it.
    core.onFrame(1, encode(VersionReply{}));
    core.onFrame(2, encode(VersionReply{}));
    // Each frame: one byte picks the sender, then 250 bytes; a short tail
    // is padded with zeros.
    int64_t now = 0;
    for (size_t at = 0; at < size; at += 1 + kNetFrameSize) {
        NetFrame frame{};
        std::copy_n(data + at + 1, std::min(kNetFrameSize, size - at - 1), frame.begin());
        core.onFrame(1 + data[at] % 2, frame);
        core.advanceClock(now += 30);
    }
    core.onDisconnect(1);
    return 0;
}
