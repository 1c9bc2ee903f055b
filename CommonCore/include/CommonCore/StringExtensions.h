#pragma once

#include <string_view>

namespace Common {

// String helpers shared by the configuration readers.
class StringExtensions {
public:
    StringExtensions() = delete;

    // Exact, case-sensitive comparison byte by byte: no culture rules, no normalisation.
    static bool EqualsFast(std::string_view source, std::string_view other) noexcept {
        return source == other;
    }

    // The text without white space at either end. White space is what <cctype> calls space in the
    // "C" locale (space, tab, line feed, vertical tab, form feed, carriage return), so the result does
    // not depend on the process locale.
    static std::string_view Trim(std::string_view text) noexcept;

    static bool IsWhiteSpace(char c) noexcept {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    }
};

} // namespace Common
