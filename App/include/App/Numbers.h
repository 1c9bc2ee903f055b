#pragma once

#include <cstdint>
#include <string_view>

namespace App {

// The number forms the command line and scripts accept. Each takes the whole text or fails, and
// leaves value alone on failure.

// A whole number in decimal that fits in 64 bits.
bool ParseWholeNumber(std::string_view text, int64_t& value);
// A finite decimal number.
bool ParseFiniteNumber(std::string_view text, float& value);

} // namespace App
