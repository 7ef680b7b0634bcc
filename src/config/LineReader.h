#pragma once
// Reads the lines of the game's text data files, from a stream or from text
// already in memory, with the line feed and a Windows carriage return
// removed. By default a line holds at most 254 characters and a longer one
// arrives in pieces, each treated as a line of its own, the way the formats'
// fixed 255-byte line buffers read them.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

// What becomes of the part of a line past the limit.
enum class LongLines {
    Split,  // read as further lines
    Cut,    // skipped, so no tail is ever read as a row of its own
};

struct LineLimit {
    size_t length;
    LongLines longLines;
};

inline constexpr LineLimit kDataLines{254, LongLines::Split};
inline constexpr LineLimit kWholeLines{SIZE_MAX, LongLines::Cut};  // no limit at all

class LineReader {
public:
    explicit LineReader(std::istream& in, LineLimit limit = kDataLines) : in_(&in), limit_(limit) {}
    // The views handed out point into `text`, which must outlive them.
    explicit LineReader(std::string_view text, LineLimit limit = kDataLines) : text_(text), limit_(limit) {}

    // False at the end of the input.
    bool next(std::string& line);
    // Over a stream the view lasts until the next call; over text, as long
    // as the text.
    bool next(std::string_view& line);

private:
    bool readStream(std::string& line);
    bool readText(std::string_view& line);

    std::istream* in_ = nullptr;
    std::string_view text_;
    size_t at_ = 0;
    std::string buffer_;
    LineLimit limit_;
};
