#include "config/LineScan.h"

#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>

namespace {

enum class Scanned { Missing, Finite, Underflow, NotFinite };

bool startsNonFiniteWord(std::string_view text) {
    const char c = text.front();
    return c == 'n' || c == 'N' || c == 'i' || c == 'I';
}

// Whether the mantissa-and-exponent text that from_chars gave up on has a
// negative exponent: too small for the type rather than too large.
bool negativeExponent(std::string_view text) {
    for (size_t i = 0; i + 1 < text.size() && !isBlank(text[i]); ++i) {
        if ((text[i] == 'e' || text[i] == 'E') && text[i + 1] == '-') return true;
    }
    return false;
}

// The one number scanner behind every reader. Advances `text` past what it
// read unless the result is Missing. from_chars does not take a leading '+',
// scanf does.
template <typename T>
Scanned scanNumber(std::string_view& text, T& out) {
    std::string_view rest = text;
    skipBlanks(rest);
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    if (rest.empty()) return Scanned::Missing;
    if constexpr (std::is_floating_point_v<T>) {
        if (startsNonFiniteWord(rest)) {
            // The whole word, so a following field is not read from its tail.
            while (!rest.empty() && !isBlank(rest.front())) rest.remove_prefix(1);
            text = rest;
            return Scanned::NotFinite;
        }
    }
    // Only plain decimal digits may start a number (no hex, no second sign).
    if (!((rest.front() >= '0' && rest.front() <= '9') || rest.front() == '.')) return Scanned::Missing;
    T value{};
    std::from_chars_result result;
    if constexpr (std::is_floating_point_v<T>)
        result = std::from_chars(rest.data(), rest.data() + rest.size(), value, std::chars_format::general);
    else
        result = std::from_chars(rest.data(), rest.data() + rest.size(), value, 10);
    if (result.ec == std::errc::invalid_argument) return Scanned::Missing;
    if (result.ec == std::errc::result_out_of_range) {
        if constexpr (std::is_floating_point_v<T>) {
            const bool underflow = negativeExponent(rest);
            text.remove_prefix(static_cast<size_t>(result.ptr - text.data()));
            return underflow ? Scanned::Underflow : Scanned::NotFinite;
        }
        return Scanned::Missing;  // an integer that does not fit is not read at all
    }
    text.remove_prefix(static_cast<size_t>(result.ptr - text.data()));
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return Scanned::NotFinite;
    }
    out = negative ? -value : value;
    return Scanned::Finite;
}

// Only a finite number in range is taken; anything else leaves `text` alone.
template <typename T>
bool scanStrict(std::string_view& text, T& out) {
    std::string_view rest = text;
    T value{};
    if (scanNumber(rest, value) != Scanned::Finite) return false;
    text = rest;
    out = value;
    return true;
}

}  // namespace

void skipBlanks(std::string_view& text) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    text.remove_prefix(i);
}

bool scanFloat(std::string_view& text, float& out) { return scanStrict(text, out); }
bool scanInt(std::string_view& text, int& out) { return scanStrict(text, out); }

FloatField scanFloatField(std::string_view& text, float& out) {
    float value = 0.0f;
    switch (scanNumber(text, value)) {
        case Scanned::Missing: return FloatField::Missing;
        case Scanned::NotFinite: return FloatField::NotFinite;
        case Scanned::Underflow: out = 0.0f; return FloatField::Finite;
        case Scanned::Finite: break;
    }
    out = value;
    return FloatField::Finite;
}

bool scanLiteral(std::string_view& text, std::string_view literal) {
    std::string_view rest = text;
    for (char c : literal) {
        if (isBlank(c)) {
            skipBlanks(rest);
            continue;
        }
        if (rest.empty() || rest.front() != c) return false;
        rest.remove_prefix(1);
    }
    text = rest;
    return true;
}

bool scanKeyFloat(std::string_view line, std::string_view prefix, float& out) {
    return scanLiteral(line, prefix) && scanFloat(line, out);
}

bool scanKeyInt(std::string_view line, std::string_view prefix, int& out) {
    return scanLiteral(line, prefix) && scanInt(line, out);
}

void appendFloat(std::string& out, float value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                      std::chars_format::fixed, 6);
    out.append(buffer, result.ptr);
}

void appendInt(std::string& out, int value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}
