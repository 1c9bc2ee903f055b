/*
 * Parses a text that must be a number from end to end, and leaves `value` untouched when it
 * refuses.
 */
#include "App/Numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace App {

bool ParseWholeNumber(std::string_view text, int64_t& value) {
    int64_t parsed = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        return false;
    }
    value = parsed;
    return true;
}

bool ParseFiniteNumber(std::string_view text, float& value) {
    // strtof needs a terminated string, which a string_view does not promise; a value too large
    // comes back infinite and is refused below.
    const std::string copy(text);
    char* end = nullptr;
    const float parsed = std::strtof(copy.c_str(), &end);
    if (copy.empty() || end != copy.c_str() + copy.size() || !std::isfinite(parsed)) {
        return false;
    }
    value = parsed;
    return true;
}

} // namespace App
