#pragma once
// Locale-independent scanning of "key: value" fields, with the semantics of
// the printf-style patterns the data formats are defined by: the literal text
// must match from the start of the line, blanks in the pattern match any run
// of white space, and a number is taken from the longest valid prefix.
// Numbers that are not finite (nan, inf) are rejected, or only reported
// where a format gives them a meaning of their own.
#include <string>
#include <string_view>

// The white space of the patterns: space, tab, line feed, carriage return,
// vertical tab and form feed.
inline bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The text without the blanks at its end.
inline std::string_view trimEnd(std::string_view text) {
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}
void skipBlanks(std::string_view& text);

// Skips white space, then reads a decimal float. On success advances `text`;
// a number that is missing, not finite or beyond the float range in either
// direction fails and leaves `text` as it was.
bool scanFloat(std::string_view& text, float& out);
bool scanInt(std::string_view& text, int& out);

enum class FloatField { Missing, Finite, NotFinite };

// scanFloat for formats that tell a bad number from a missing one. NotFinite
// for nan, inf and values past the float range, which are consumed so the
// next field is not read from their tail; a value too small for a float
// reads as 0. Missing when no number starts here (`text` then stays put).
FloatField scanFloatField(std::string_view& text, float& out);

// Matches `literal` at the start of `text` where each blank in the literal
// matches zero or more white-space characters. On success advances `text`.
bool scanLiteral(std::string_view& text, std::string_view literal);

// "FOV: %f"-style line: literal prefix, then the number.
bool scanKeyFloat(std::string_view line, std::string_view prefix, float& out);
bool scanKeyInt(std::string_view line, std::string_view prefix, int& out);

// Formats as printf's "%f" (six decimals) in the C locale whatever the
// process locale is.
void appendFloat(std::string& out, float value);
void appendInt(std::string& out, int value);
