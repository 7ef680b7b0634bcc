/*
 * Small text helpers for the OBJ and MTL readers: word and scanChar consume from the front of the
 * view they are given, while normaliseSeparators returns a changed copy.
 */
#include "render/ObjText.h"

#include "config/LineScan.h"

namespace objtext {

std::string_view word(std::string_view& text) {
    skipBlanks(text);
    size_t i = 0;
    while (i < text.size() && !isBlank(text[i])) ++i;
    const std::string_view result = text.substr(0, i);
    text.remove_prefix(i);
    return result;
}

bool scanChar(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

std::string normaliseSeparators(std::string_view path) {
    std::string result(path);
    for (char& c : result)
        if (c == '\\') c = '/';
    return result;
}

}  // namespace objtext
