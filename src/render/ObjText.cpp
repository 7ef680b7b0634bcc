#include "render/ObjText.h"

#include <charconv>
#include <cmath>

namespace objtext {

std::string_view word(std::string_view& text) {
    skipBlanks(text);
    size_t i = 0;
    while (i < text.size() && !isBlank(text[i])) ++i;
    const std::string_view result = text.substr(0, i);
    text.remove_prefix(i);
    return result;
}

namespace {

bool startsNonFiniteWord(std::string_view text) {
    if (text.empty()) return false;
    const char c = text.front();
    return c == 'n' || c == 'N' || c == 'i' || c == 'I';
}

// Whether the mantissa-and-exponent text that from_chars gave up on has a
// negative exponent (an underflow, which reads as 0).
bool negativeExponent(std::string_view text) {
    for (size_t i = 0; i + 1 < text.size() && !isBlank(text[i]); ++i) {
        if ((text[i] == 'e' || text[i] == 'E') && text[i + 1] == '-') return true;
    }
    return false;
}

}  // namespace

Number scanFloat(std::string_view& text, float& out) {
    std::string_view rest = text;
    skipBlanks(rest);
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    if (rest.empty()) return Number::Missing;
    if (startsNonFiniteWord(rest)) {
        // Consume the word so a following field is not read from its tail.
        word(rest);
        text = rest;
        return Number::NotFinite;
    }
    float value = 0.0f;
    const auto result = std::from_chars(rest.data(), rest.data() + rest.size(), value, std::chars_format::general);
    if (result.ec == std::errc::invalid_argument) return Number::Missing;
    const size_t used = static_cast<size_t>(result.ptr - rest.data());
    if (result.ec == std::errc::result_out_of_range) {
        const bool underflow = negativeExponent(rest);
        rest.remove_prefix(used);
        text = rest;
        if (!underflow) return Number::NotFinite;
        out = 0.0f;
        return Number::Finite;
    }
    rest.remove_prefix(used);
    text = rest;
    if (!std::isfinite(value)) return Number::NotFinite;
    out = negative ? -value : value;
    return Number::Finite;
}

bool scanInt(std::string_view& text, int& out) {
    std::string_view rest = text;
    skipBlanks(rest);
    if (!rest.empty() && rest.front() == '+') rest.remove_prefix(1);
    int value = 0;
    const auto result = std::from_chars(rest.data(), rest.data() + rest.size(), value, 10);
    if (result.ec != std::errc()) return false;
    rest.remove_prefix(static_cast<size_t>(result.ptr - rest.data()));
    text = rest;
    out = value;
    return true;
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
