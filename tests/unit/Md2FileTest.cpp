// The MD2 reader: a file written and read back, and damaged files that must
// be refused with the error line and no out-of-bounds read (ASan) or hang.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "Md2Fixture.h"
#include "render/Md2File.h"
#include "render/Md2Model.h"
#include "support/TempFolder.h"

namespace {

// Header byte offsets, as the format lays them out.
constexpr size_t kSkinWidth = 8, kSkinHeight = 12, kFrameSize = 16, kSkinCount = 20, kVertexCount = 24,
                 kTexCoordCount = 28, kTriangleCount = 32, kGlCount = 36, kFrameCount = 40, kSkinOffset = 44,
                 kTexCoordOffset = 48, kTriangleOffset = 52, kFrameOffset = 56, kGlOffset = 60, kEndOffset = 64;

// The model has three frames. The load test further down expects them to form two animations.
std::vector<uint8_t> validFile() { return encodeMd2(md2fixture::triangleModel({"run1", "run2", "jump1"})); }

// Wraps parseMd2. On a refusal it also checks that the output still equals a default Md2Data, so
// the parser keeps no partial results.
Md2ReadResult parse(const std::vector<uint8_t>& bytes) {
    Md2Data data;
    Md2ReadResult result = parseMd2(bytes.data(), bytes.size(), data);
    if (!result) {
        EXPECT_EQ(data, Md2Data{}) << "a refused file leaves nothing behind";
    }
    return result;
}

// Loads through the model from a stream and returns what went to stderr.
std::string loadErrors(Md2Model& model, const std::vector<uint8_t>& bytes, const std::string& name, bool& ok) {
    std::istringstream in(md2fixture::asString(bytes));
    // CaptureStderr must be paired with GetCapturedStderr, which both ends the capture and returns
    // what was written.
    testing::internal::CaptureStderr();
    ok = model.load(in, name, Md2Model::smoothed);
    return testing::internal::GetCapturedStderr();
}

}  // namespace

TEST(Md2File, WrittenFileReadsBackTheSame) {
    Md2Data original = md2fixture::triangleModel({"stand01", "stand02", "pain1"});
    // Non-default scale and translate on one frame show these fields are encoded per frame rather
    // than shared.
    original.frames[1].scale = {0.5f, 2.0f, 0.25f};
    original.frames[1].translate = {-12.5f, 3.0f, 7.75f};
    // -5 and 300 fall outside 0 to 255, so a narrower or unsigned encoding would change them on
    // the way back.
    original.texCoords[2] = {-5, 300};  // signed pixels survive
    // 15 characters plus the terminator fill the 16-byte name field exactly.
    original.frames[2].name = "fifteen_chars__";  // the longest name that keeps its NUL
    const std::vector<uint8_t> bytes = encodeMd2(original);
    ASSERT_FALSE(bytes.empty());
    // The end-offset field written by encodeMd2 must equal the file's length.
    EXPECT_EQ(md2fixture::getInt(bytes, kEndOffset), static_cast<int32_t>(bytes.size()));

    Md2Data read;
    ASSERT_TRUE(parseMd2(bytes.data(), bytes.size(), read));
    EXPECT_EQ(read, original);
}

TEST(Md2File, FrameNameWithoutTerminatorIsCutAtSixteen) {
    std::vector<uint8_t> bytes = validFile();
    // In each frame the name follows the 12-byte scale and the 12-byte translate, hence the +24.
    const size_t nameAt = size_t(md2fixture::getInt(bytes, kFrameOffset)) + 24;
    for (size_t i = 0; i < kMd2FrameNameBytes; ++i) bytes[nameAt + i] = 'x';
    Md2Data read;
    ASSERT_TRUE(parseMd2(bytes.data(), bytes.size(), read));
    // With no NUL inside the field, the name keeps all 16 bytes and reads nothing past them.
    EXPECT_EQ(read.frames[0].name, std::string(16, 'x'));
}

TEST(Md2File, WrongIdentOrVersionIsNotMd2) {
    std::vector<uint8_t> badIdent = validFile();
    // Byte 3 is the last letter of the four-byte "IDP2" ident. Offset 4 holds the version.
    badIdent[3] = '3';
    std::vector<uint8_t> badVersion = validFile();
    md2fixture::putInt(badVersion, 4, 7);
    // The empty file and the ident alone are too short for a header, and both count as notMd2
    // rather than damaged.
    for (const auto& bytes : {badIdent, badVersion, std::vector<uint8_t>{}, std::vector<uint8_t>{'I', 'D', 'P', '2'}})
        EXPECT_EQ(parse(bytes).status, Md2ReadStatus::notMd2);
}

// Every proper prefix of a good file is refused, whatever section it cuts.
TEST(Md2File, EveryTruncationIsRefused) {
    const std::vector<uint8_t> whole = validFile();
    // This covers lengths 0 through size - 1, so every header field and record boundary gets cut
    // at least once.
    for (size_t length = 0; length < whole.size(); ++length) {
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(parse(cut)) << "length " << length;
    }
}

TEST(Md2File, DamagedHeaderFieldsAreRefused) {
    const std::vector<uint8_t> whole = validFile();
    const int32_t size = static_cast<int32_t>(whole.size());
    // INT32_MAX counts and offsets check that size arithmetic such as count times record size
    // cannot overflow into an accepted value.
    constexpr int32_t kHuge = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* what;
        size_t field;
        int32_t value;
    };
    // The triangle model has 3 vertices per frame. A frame needs 40 header bytes plus 4 per
    // vertex, which is 52, so 51 is one byte short. With 3 frames, a count of 4 runs past the end.
    const Case cases[] = {
        {"skin width zero", kSkinWidth, 0},
        {"skin height negative", kSkinHeight, -64},
        {"frame size below its vertices", kFrameSize, 40 + 4 * 3 - 1},
        {"frame size huge", kFrameSize, kHuge},
        {"frame size negative", kFrameSize, -1},
        {"skins past the end", kSkinCount, 100},
        {"negative skins", kSkinCount, -1},
        {"negative vertices", kVertexCount, -3},
        {"vertices past 16 bits", kVertexCount, 70000},
        {"more vertices than the frames hold", kVertexCount, 40},
        {"texture coordinates past the end", kTexCoordCount, 5000},
        {"texture coordinates past 16 bits", kTexCoordCount, 65536},
        {"negative texture coordinates", kTexCoordCount, -1},
        {"triangles past the end", kTriangleCount, 1000},
        {"triangles huge", kTriangleCount, kHuge},
        {"negative triangles", kTriangleCount, -1},
        {"GL commands past the end", kGlCount, 1000},
        {"GL commands huge", kGlCount, kHuge},
        {"negative GL commands", kGlCount, -2},
        {"zero frames", kFrameCount, 0},
        {"negative frames", kFrameCount, -1},
        {"frames past the end", kFrameCount, 4},
        {"frames huge", kFrameCount, kHuge},
        {"skin offset past the end", kSkinOffset, size},
        {"skin offset negative", kSkinOffset, -68},
        {"texture coordinate offset past the end", kTexCoordOffset, size - 4},
        {"texture coordinate offset negative", kTexCoordOffset, -1},
        {"triangle offset past the end", kTriangleOffset, size - 6},
        {"triangle offset huge", kTriangleOffset, kHuge},
        {"frame offset past the end", kFrameOffset, size - 20},
        {"frame offset negative", kFrameOffset, std::numeric_limits<int32_t>::min()},
        {"GL command offset past the end", kGlOffset, size - 8},
        {"end past the file", kEndOffset, size + 1},
        {"end negative", kEndOffset, -1},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = whole;
        // Each case replaces one four-byte header field in a fresh copy of the good file.
        md2fixture::putInt(bytes, c.field, c.value);
        const Md2ReadResult result = parse(bytes);
        EXPECT_EQ(result.status, Md2ReadStatus::damaged) << c.what;
        // Each refusal must also carry a non-empty problem text, which the model prints after "is
        // damaged: ".
        EXPECT_FALSE(result.problem.empty()) << c.what;
    }
}

TEST(Md2File, DamagedRecordsAreRefused) {
    const std::vector<uint8_t> whole = validFile();
    const size_t triangles = size_t(md2fixture::getInt(whole, kTriangleOffset));
    const size_t frames = size_t(md2fixture::getInt(whole, kFrameOffset));
    struct Case {
        const char* what;
        size_t at;
        std::vector<uint8_t> patch;
    };
    // Each triangle record holds three 16-bit vertex indices followed by three texture indices. So
    // +2 is the second vertex index, +6 the first texture index and +10 the third. Patches are
    // little-endian, so {3, 0} is 3, one past the last valid index.
    const Case cases[] = {
        {"vertex index = vertex count", triangles + 2, {3, 0}},
        {"vertex index far out", triangles + 4, {0xff, 0xff}},
        {"texture coordinate index = count", triangles + 6, {3, 0}},
        {"texture coordinate index far out", triangles + 10, {0x00, 0x80}},
        {"scale not a number", frames + 4, {0x00, 0x00, 0xc0, 0x7f}},
        {"translate infinite", frames + 20, {0x00, 0x00, 0x80, 0x7f}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = whole;
        std::copy(c.patch.begin(), c.patch.end(), bytes.begin() + static_cast<std::ptrdiff_t>(c.at));
        EXPECT_EQ(parse(bytes).status, Md2ReadStatus::damaged) << c.what;
    }
}

// Random damage to the header and the first records: whatever is accepted
// must be fully usable (posed, anchored); nothing may read out of bounds.
TEST(Md2File, RandomDamageNeverReadsOutOfBounds) {
    const std::vector<uint8_t> whole = validFile();
    // A fixed-seed linear congruential generator makes every round the same on each run. Shifting
    // by 8 drops its weakest low bits.
    uint32_t state = 12345;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> bytes = whole;
        const int flips = 1 + int(next() % 4);
        // One to four random bytes are overwritten, never in the first 8. The ident and version
        // therefore stay intact and the damage gets past the notMd2 check.
        for (int i = 0; i < flips; ++i) bytes[8 + next() % (bytes.size() - 8)] = static_cast<uint8_t>(next());
        std::istringstream in(md2fixture::asString(bytes));
        Md2Model model;
        testing::internal::CaptureStderr();
        const bool ok = model.load(in, "fuzz.md2", Md2Model::smoothed);
        // The captured error lines are thrown away so the rounds that fail do not flood the
        // output.
        testing::internal::GetCapturedStderr();
        if (!ok) continue;
        // An enormous time and a negative step exercise the wrapping and clamping of the animation
        // clock on a damaged but accepted model.
        model.setTime(1e30f);
        model.advanceTime(-7.3f);
        model.triangleAnchor(model.findHandTriangle());
        // setAnimation returns the number of animations, which becomes the bound of the loop that
        // poses each one.
        const int animations = model.setAnimation(0);
        for (int a = 0; a < animations; ++a) {
            model.setAnimation(a);
            model.setTime(0.37f);
        }
    }
}

TEST(Md2File, ModelWritesOneErrorLinePerFailure) {
    Md2Model model;
    bool ok = true;
    std::vector<uint8_t> notMd2 = validFile();
    notMd2[0] = 'X';
    // The exact line is checked, including the quoted path and its text.
    EXPECT_EQ(loadErrors(model, notMd2, "Models/hero.md2", ok), "[ERROR] \"Models/hero.md2\" does not contain IDP2' flag\n");
    EXPECT_FALSE(ok);

    std::vector<uint8_t> noFrames = validFile();
    md2fixture::putInt(noFrames, kFrameCount, 0);
    const std::string damaged = loadErrors(model, noFrames, "Models/hero.md2", ok);
    EXPECT_FALSE(ok);
    // rfind with position 0 matches only at the start, which makes this a starts-with check for
    // the damaged prefix.
    EXPECT_EQ(damaged.rfind("[ERROR] \"Models/hero.md2\" is damaged: ", 0), 0u) << damaged;
    // A single newline, and at the very end, means the whole message is one line.
    EXPECT_EQ(damaged.find('\n'), damaged.size() - 1) << "exactly one line";

    // An unloaded model ignores posing and keeps no animations.
    EXPECT_FALSE(model.loaded());
    model.setTime(3.0f);
    model.advanceTime(1.0f);
    // The unloaded model reports zero animations, no positions, and a zero anchor.
    EXPECT_EQ(model.setAnimation(0), 0);
    EXPECT_TRUE(model.positions().empty());
    EXPECT_EQ(model.triangleAnchor(0), Vector3{});
}

TEST(Md2File, ModelReportsFilesThatCannotBeOpened) {
    TempFolder folder;
    std::filesystem::create_directory("Models");
    Md2Model model;
    // A missing file and a folder path both fail to open and print the same kind of line.
    for (const std::string path : {"Models/missing.md2", "Models"}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(model.load(path, Md2Model::smoothed));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "[ERROR] \"" + path + "\" could not be opened\n");
    }

    const std::vector<uint8_t> bytes = validFile();
    std::ofstream("Models/good.md2", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                           static_cast<std::streamsize>(bytes.size()));
    testing::internal::CaptureStderr();
    EXPECT_TRUE(model.load("Models/good.md2", Md2Model::smoothed));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The three frames of validFile make two animations.
    EXPECT_EQ(model.animations().size(), 2u);

    // A failed load releases the model that was there before.
    testing::internal::CaptureStderr();
    // This load follows a good one, so loaded() turning false shows that the old model is dropped
    // on failure.
    EXPECT_FALSE(model.load("Models/missing.md2", Md2Model::smoothed));
    testing::internal::GetCapturedStderr();
    EXPECT_FALSE(model.loaded());
}
