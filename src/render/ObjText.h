#pragma once
// Scanning helpers shared by the OBJ and MTL readers. They follow the rules
// of printf-style patterns ("%s %f %f"): a number skips white space before
// it, and a field that does not parse stops the scan, leaving the rest at
// their defaults. Text numbers that are not finite (nan, inf, overflow) are
// reported as such so each reader can decide what they become.
#include <string>
#include <string_view>

namespace objtext {

inline bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\n'; }

inline void skipBlanks(std::string_view& text) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    text.remove_prefix(i);
}

// Next white-space separated word ("%s"); empty at the end of the text.
std::string_view word(std::string_view& text);

enum class Number { Missing, Finite, NotFinite };

// "%f": a decimal float. NotFinite for nan, inf and values past the float
// range; Missing when no number starts here (the cursor then stays put).
Number scanFloat(std::string_view& text, float& out);
// "%d": a decimal integer; false when none parses or it overflows.
bool scanInt(std::string_view& text, int& out);
// A literal character that must come next, with no white space before it.
bool scanChar(std::string_view& text, char c);

// Calls line(piece) for every line of text, lines split at '\n' with a
// trailing '\r' removed; a line longer than kMaxLine arrives as several
// pieces, the way the game's fixed line buffers read it.
inline constexpr size_t kMaxLine = 254;
template <typename F>
void forEachLine(std::string_view text, F&& line) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        size_t start = pos;
        while (end - start > kMaxLine) {
            line(text.substr(start, kMaxLine));
            start += kMaxLine;
        }
        std::string_view piece = text.substr(start, end - start);
        if (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
        line(piece);
        pos = end + 1;
    }
}

// '\\' turned into '/', for paths named inside data files.
std::string normaliseSeparators(std::string_view path);

}  // namespace objtext
