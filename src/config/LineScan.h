#pragma once
// Locale-independent scanning of "key: value" fields, with the semantics of
// the printf-style patterns the data formats are defined by: the literal text
// must match from the start of the line, blanks in the pattern match any run
// of white space, and a number is taken from the longest valid prefix.
// Numbers that are not finite (nan, inf) are rejected: no reader wants them.
#include <string_view>

// Skips white space, then reads a decimal float. On success advances `text`.
bool scanFloat(std::string_view& text, float& out);
bool scanInt(std::string_view& text, int& out);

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
