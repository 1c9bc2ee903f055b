/*
 * Runs a table of byte strings through the decoders and compares each result with the expected
 * UTF-8. The same loop holds the result's length against MaxDecodedSize for that input length, so
 * a new row tests both the text and the size bound.
 */
#include "CommonCore/TextEncoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Common::TextEncoding;

namespace {

// UTF-8 form of U+FFFD, which the expected strings carry wherever the input can't be decoded.
const std::string FFFD = "\xEF\xBF\xBD";

} // namespace

TEST(TextEncoding, DecodesToUtf8AndReplacesEachIllFormedPartOnce) {
    TextEncoding::CodePage cyrillicish{};
    for (int k = 0; k < 256; ++k) {
        // The lower half stays ASCII and the upper half lands at U+0400 onwards: byte 0x80 gives
        // U+0400 (D0 80) and 0xFF gives U+047F (D1 BF).
        cyrillicish[static_cast<std::size_t>(k)] = k < 0x80 ? char32_t(k) : char32_t(0x0400 + (k - 0x80));
    }
    struct Case {
        const char* name;
        TextEncoding encoding;
        std::string bytes;
        std::string expected;
    };
    // Inputs with zero bytes pass an explicit length, since building a string from a bare literal
    // stops at the first zero. Some literals are split because a hex escape would otherwise take
    // in a following letter such as A. A cut-off but valid start, E2 82, yields one replacement,
    // while C0 80 yields two because C0 can't begin a sequence.
    const std::vector<Case> cases = {
        {"latin-1 high bytes", TextEncoding::Latin1(), "caf\xE9\xFF", "caf\xC3\xA9\xC3\xBF"},
        {"code page into three-byte characters", TextEncoding::SingleByte(cyrillicish), "a\x80\xFF",
         "a\xD0\x80\xD1\xBF"},
        {"well-formed UTF-8 unchanged", TextEncoding::Utf8(), "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
         "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
        {"truncated sequence keeps the byte after it", TextEncoding::Utf8(),
         "\xE2\x82"
         "A",
         FFFD + "A"},
        {"truncated at the end", TextEncoding::Utf8(), "A\xF0\x9F\x98", "A" + FFFD},
        {"lone continuation bytes", TextEncoding::Utf8(), "\x80\xBF", FFFD + FFFD},
        {"overlong form", TextEncoding::Utf8(), "\xC0\x80", FFFD + FFFD},
        {"encoded surrogate", TextEncoding::Utf8(), "\xED\xA0\x80", FFFD + FFFD + FFFD},
        {"beyond U+10FFFF", TextEncoding::Utf8(), "\xF4\x90\x80\x80", FFFD + FFFD + FFFD + FFFD},
        {"UTF-16LE with a surrogate pair", TextEncoding::Utf16LittleEndian(),
         std::string("a\0\x3D\xD8\x00\xDE", 6), "a\xF0\x9F\x98\x80"},
        {"UTF-16BE with a surrogate pair", TextEncoding::Utf16BigEndian(),
         std::string("\0a\xD8\x3D\xDE\x00", 6), "a\xF0\x9F\x98\x80"},
        {"UTF-16 lone surrogates", TextEncoding::Utf16LittleEndian(),
         std::string("\x00\xDE"
                     "a\0\x3D\xD8",
                     6),
         FFFD + "a" + FFFD},
        {"UTF-16 odd trailing byte", TextEncoding::Utf16BigEndian(), std::string("\0a\0", 3), "a" + FFFD},
        {"UTF-32 in and out of range", TextEncoding::Utf32LittleEndian(),
         std::string("\x00\xF6\x01\x00"
                     "\x00\x00\x11\x00",
                     8),
         "\xF0\x9F\x98\x80" + FFFD},
        {"UTF-32BE", TextEncoding::Utf32BigEndian(), std::string("\0\0\0a", 4), "a"},
    };
    for (const Case& c : cases) {
        const std::string decoded = c.encoding.Decode(c.bytes);
        EXPECT_EQ(decoded, c.expected) << c.name;
        // Decoding can lengthen the text: the five Latin-1 bytes of the first case become seven.
        EXPECT_LE(decoded.size(), c.encoding.MaxDecodedSize(c.bytes.size())) << c.name;
    }
}
