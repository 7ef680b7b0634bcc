/*
 * Packs one GalaxyData per frame: the record count at bytes 1..4, the mode byte at 5, and records
 * from byte 6, thirteen bytes per node and eight per link. Only the vector that the mode picks is
 * written or filled; the other stays empty.
 */
#include "net/GalaxyData.h"

#include <algorithm>

#include "net/MessageFrame.h"

namespace {
constexpr size_t kRecords = 6;
constexpr size_t kNodeSize = 13;
constexpr size_t kLinkSize = 8;
constexpr uint8_t kLinkMode = 1;
}  // namespace

NetFrame encode(const GalaxyData& m) {
    NetFrame f = frameOfType(ServerMessage::GalaxyData);
    putByte(f, 5, m.links ? kLinkMode : 0);
    if (m.links) {
        const size_t count = std::min<size_t>(m.linkRecords.size(), kMaxGalaxyLinksPerFrame);
        putInt32(f, 1, static_cast<int32_t>(count));
        for (size_t i = 0; i < count; ++i) {
            putInt32(f, kRecords + kLinkSize * i, m.linkRecords[i].a);
            putInt32(f, kRecords + kLinkSize * i + 4, m.linkRecords[i].b);
        }
        return f;
    }
    const size_t count = std::min<size_t>(m.nodes.size(), kMaxGalaxyNodesPerFrame);
    putInt32(f, 1, static_cast<int32_t>(count));
    for (size_t i = 0; i < count; ++i) {
        const size_t at = kRecords + kNodeSize * i;
        putFloat(f, at, m.nodes[i].x);
        putFloat(f, at + 4, m.nodes[i].y);
        putFloat(f, at + 8, m.nodes[i].size);
        putByte(f, at + 12, m.nodes[i].kind);
    }
    return f;
}

std::optional<GalaxyData> decodeGalaxyData(const NetFrame& f) {
    if (!isType(f, ServerMessage::GalaxyData)) return std::nullopt;
    FrameReader r(f);
    GalaxyData m;
    m.links = r.byte(5) != 0;
    // A failed count stops the loop before its first record, because r.ok() is tested on each
    // pass; a node frame claiming 40 records yields no message at all.
    const int32_t count = r.inRange(r.int32(1), 0, m.links ? kMaxGalaxyLinksPerFrame : kMaxGalaxyNodesPerFrame);
    for (int32_t i = 0; r.ok() && i < count; ++i) {
        if (m.links) {
            const size_t at = kRecords + kLinkSize * i;
            const int32_t a = r.inRange(r.int32(at), 0, INT32_MAX);
            const int32_t b = r.inRange(r.int32(at + 4), 0, INT32_MAX);
            m.linkRecords.push_back({a, b});
        } else {
            const size_t at = kRecords + kNodeSize * i;
            // Any NaN or infinite coordinate fails the whole frame through finite.
            m.nodes.push_back({r.finite(at), r.finite(at + 4), r.finite(at + 8), r.byte(at + 12)});
        }
    }
    return whenSound(r, m);
}
