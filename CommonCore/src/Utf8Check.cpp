/*
 * Checks that text is well-formed UTF-8, one whole sequence per step, and words the error message
 * for text that is not.
 */
#include "CommonCore/Utf8Check.h"

#include <cstddef>

namespace Common {

bool IsUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t length = c < 0x80           ? 1
                              : (c >> 5) == 0x6  ? 2
                              : (c >> 4) == 0xE  ? 3
                              : (c >> 3) == 0x1E ? 4
                                                 : 0;
        // C0 and C1 could only start overlong two-byte forms, and F5 and above would pass
        // U+10FFFF. The size test keeps the reads below inside the text.
        if (length == 0 || (length == 2 && c < 0xC2) || c > 0xF4 || i + length > text.size()) {
            return false;
        }
        const auto second = length > 1 ? static_cast<unsigned char>(text[i + 1]) : 0x80;
        // The second byte alone reveals overlong forms (E0, F0), surrogates (ED) and values above
        // U+10FFFF (F4): ED A0 80 would be U+D800.
        if ((c == 0xE0 && second < 0xA0) || (c == 0xED && second > 0x9F) || (c == 0xF0 && second < 0x90) ||
            (c == 0xF4 && second > 0x8F)) {
            return false;
        }
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

// Valid text, empty text included, gives an empty message.
std::string NotUtf8Message(std::string_view text) {
    if (IsUtf8(text)) {
        return {};
    }
    const bool utf16 = text.size() >= 2 &&
                       ((text[0] == '\xFF' && text[1] == '\xFE') || (text[0] == '\xFE' && text[1] == '\xFF'));
    return utf16 ? "The text is not UTF-8: it is UTF-16 (it starts with a UTF-16 byte order mark)."
                 : "The text is not UTF-8.";
}

} // namespace Common
