#include "config/LineScan.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

void skipBlanks(std::string_view& text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
}

// from_chars does not take a leading '+', scanf does.
template <typename T>
bool scanNumber(std::string_view& text, T& out) {
    std::string_view rest = text;
    skipBlanks(rest);
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    // Only plain decimal digits may start a number (no nan, inf or hex).
    if (rest.empty() || !((rest.front() >= '0' && rest.front() <= '9') || rest.front() == '.')) return false;
    T value{};
    std::from_chars_result result;
    if constexpr (std::is_floating_point_v<T>)
        result = std::from_chars(rest.data(), rest.data() + rest.size(), value, std::chars_format::general);
    else
        result = std::from_chars(rest.data(), rest.data() + rest.size(), value, 10);
    if (result.ec != std::errc()) return false;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return false;
    }
    out = negative ? -value : value;
    text.remove_prefix(static_cast<size_t>(result.ptr - text.data()));
    return true;
}

}  // namespace

bool scanFloat(std::string_view& text, float& out) { return scanNumber(text, out); }
bool scanInt(std::string_view& text, int& out) { return scanNumber(text, out); }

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
