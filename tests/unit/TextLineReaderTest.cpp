// The one line reader of the text formats, over a stream and over text in
// memory: both must cut the same lines.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "config/LineReader.h"

namespace {

// Collects every line through the stream constructor, copying each one into a string.
std::vector<std::string> fromStream(const std::string& text, LineLimit limit) {
    std::istringstream in(text);
    LineReader reader(in, limit);
    std::vector<std::string> lines;
    for (std::string line; reader.next(line);) lines.push_back(line);
    return lines;
}

// Reads the same text through the string_view constructor. Each line is a view into text, so it is
// copied into a string before text goes out of scope.
std::vector<std::string> fromText(const std::string& text, LineLimit limit) {
    LineReader reader{std::string_view(text), limit};
    std::vector<std::string> lines;
    for (std::string_view line; reader.next(line);) lines.emplace_back(line);
    return lines;
}

}  // namespace

TEST(TextLineReaderTest, StreamAndTextCutTheSameLines) {
    const std::string x254(254, 'x');
    struct Case {
        const char* name;
        std::string text;
        LineLimit limit;
        std::vector<std::string> lines;
    };
    // Under kDataLines a piece holds 254 characters. A line of exactly 254 leaves its feed for the
    // next read, so an empty line follows it, and a longer line is split. 253 x's plus a CR fill a
    // piece; the CR is then dropped and the LF gives an empty line. Cut with limit 4 drops the
    // rest of a long line instead of returning it.
    const Case cases[] = {
        {"empty", "", kDataLines, {}},
        {"CRLF", "a\r\nb\r\n", kDataLines, {"a", "b"}},
        {"last line without a feed", "a\nlast", kDataLines, {"a", "last"}},
        {"empty lines", "\n\r\n\n", kDataLines, {"", "", ""}},
        {"one trailing CR goes", "in\rside\r\r\n", kDataLines, {"in\rside\r"}},
        // As fgets: a full piece leaves its feed for the next read.
        {"exactly a piece", x254 + "\ny", kDataLines, {x254, "", "y"}},
        {"longer than a piece", x254 + "tail\n", kDataLines, {x254, "tail"}},
        {"CR ending a piece", std::string(253, 'x') + "\r\n", kDataLines, {std::string(253, 'x'), ""}},
        {"cut", "abcdefgh\r\nij\n", {4, LongLines::Cut}, {"abcd", "ij"}},
        {"cut before a CR", "abc\r\nabcd\r\n", {4, LongLines::Cut}, {"abc", "abcd"}},
        {"whole", std::string(5000, 'w') + "\r\n", kWholeLines, {std::string(5000, 'w')}},
    };
    // Both readers must give identical lines for every case, including the empty input, which
    // gives none.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fromStream(c.text, c.limit), c.lines);
        EXPECT_EQ(fromText(c.text, c.limit), c.lines);
    }
}
