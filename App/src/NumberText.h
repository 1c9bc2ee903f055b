#pragma once

// Numbers written as text, as the command line and scripts give them: the whole text must be the
// number, or it is refused.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace App {

// A whole number in decimal; refuses an empty text, anything after the digits and values out of range.
inline bool ParseInteger(const std::string& text, int64_t& value) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// A finite decimal number ("0.5", "1e-3"); refuses an empty text, trailing characters and inf or nan.
inline bool ParseNumber(const std::string& text, float& value) {
    char* end = nullptr;
    float parsed = std::strtof(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

} // namespace App
