// Any bytes as a received frame, in either direction: a decoder refuses it
// or returns a message that encodes back to a frame it reads the same way.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <variant>

#include "net/DecodeAny.h"

namespace {
template <typename Decode>
void checkStable(const NetFrame& frame, Decode decode) {
    const auto first = decode(frame);
    if (!first) return;
    std::visit(
        [&](const auto& message) {
            using Message = std::decay_t<decltype(message)>;
            if constexpr (!std::is_same_v<Message, Signal>) {
                NetFrame again;
                // 53 and 54 share one struct: keep the number it came with.
                if constexpr (std::is_same_v<Message, OnFootKilled>)
                    again = encodeOnFootKilledNotice(message, static_cast<ServerMessage>(frame[0]));
                else
                    again = encode(message);
                const auto second = decode(again);
                if (!second || !(*second == *first)) std::abort();
            }
        },
        *first);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NetFrame frame{};
    std::copy_n(data, std::min(size, frame.size()), frame.begin());
    checkStable(frame, decodeClientMessage);
    checkStable(frame, decodeServerMessage);
    return 0;
}
