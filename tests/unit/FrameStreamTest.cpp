// Whole frames out of a byte stream, whatever sizes the reads come in.
#include <gtest/gtest.h>

#include <vector>

#include "net/FrameStream.h"

namespace {
// Frame i is filled with the byte i + 1, so a frame cut in the wrong place
// shows as mixed bytes.
std::vector<uint8_t> streamOfFrames(int count) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < count; ++i) bytes.insert(bytes.end(), kNetFrameSize, static_cast<uint8_t>(i + 1));
    return bytes;
}

void expectFrame(const std::optional<NetFrame>& f, int index) {
    ASSERT_TRUE(f);
    for (uint8_t b : *f) ASSERT_EQ(b, index + 1);
}
}  // namespace

TEST(FrameStream, ReadsOfEverySizeGiveTheSameFrames) {
    const std::vector<uint8_t> bytes = streamOfFrames(4);
    for (size_t chunk : {size_t{1}, size_t{7}, size_t{249}, size_t{250}, size_t{251}, size_t{875}, bytes.size()}) {
        FrameStream stream;
        int taken = 0;
        for (size_t at = 0; at < bytes.size(); at += chunk) {
            const size_t n = std::min(chunk, bytes.size() - at);
            ASSERT_TRUE(stream.append({bytes.data() + at, n}));
            while (auto f = stream.next()) expectFrame(f, taken++);
        }
        EXPECT_EQ(taken, 4) << "chunk " << chunk;
        EXPECT_EQ(stream.buffered(), 0u);
    }
}

TEST(FrameStream, HalfAFrameWaitsForTheRest) {
    const std::vector<uint8_t> bytes = streamOfFrames(4);
    FrameStream stream;
    ASSERT_TRUE(stream.append({bytes.data(), 875}));  // three and a half frames
    for (int i = 0; i < 3; ++i) expectFrame(stream.next(), i);
    EXPECT_FALSE(stream.next());
    EXPECT_EQ(stream.buffered(), 125u);
    ASSERT_TRUE(stream.append({bytes.data() + 875, 125}));
    expectFrame(stream.next(), 3);
}

TEST(FrameStream, HoldsNoMoreThanItsCapacity) {
    FrameStream stream;
    const std::vector<uint8_t> full(kFrameStreamCapacity, 1);
    ASSERT_TRUE(stream.append(full));
    EXPECT_EQ(stream.room(), 0u);
    const uint8_t one = 1;
    EXPECT_FALSE(stream.append({&one, 1}));
    EXPECT_EQ(stream.buffered(), kFrameStreamCapacity);
    // Taking a frame makes room for one more.
    ASSERT_TRUE(stream.next());
    EXPECT_EQ(stream.room(), kNetFrameSize);
    EXPECT_TRUE(stream.append({full.data(), kNetFrameSize}));
}
