#pragma once
// Scanning helpers of the OBJ and MTL readers beyond the shared numbers and
// white space of config/LineScan.h.
#include <string>
#include <string_view>

namespace objtext {

// Next white-space separated word ("%s"); empty at the end of the text.
std::string_view word(std::string_view& text);

// A literal character that must come next, with no white space before it.
bool scanChar(std::string_view& text, char c);

// '\\' turned into '/', for paths named inside data files.
std::string normaliseSeparators(std::string_view path);

}  // namespace objtext
