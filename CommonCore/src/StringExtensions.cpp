/*
 * Trims white space by narrowing a view; the result points into the caller's text, and blank text
 * gives an empty view.
 */
#include "CommonCore/StringExtensions.h"

namespace Common {

std::string_view StringExtensions::Trim(std::string_view text) noexcept {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsWhiteSpace(text[begin])) {
        ++begin;
    }
    while (end > begin && IsWhiteSpace(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

} // namespace Common
