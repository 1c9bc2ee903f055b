/*
 * Turns bytes in UTF-8, UTF-16, UTF-32 or a single-byte code page into well-formed UTF-8. Decode
 * reserves the worst-case size from MaxDecodedSize, lets DecodeInto pick the decoder for the form,
 * then cuts the string to the bytes written. The decoders write without bounds checks, so the
 * limits in MaxDecodedSize must hold for whatever they can emit. Malformed input does not fail; it
 * comes out as U+FFFD.
 */
#include "CommonCore/TextEncoding.h"

namespace Common {

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

bool IsSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// Writes one to four bytes and returns the new end; the caller provides the room. U+20AC takes the
// three-byte branch and becomes E2 82 AC.
char* AppendUtf8(char32_t c, char* out) {
    if (c > 0x10FFFF || IsSurrogate(c)) {
        c = REPLACEMENT;
    }
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Copies well-formed sequences and replaces each maximal ill-formed subpart with U+FFFD, the usual
// Unicode practice, so a broken sequence never swallows the byte that follows it.
char* DecodeUtf8(const unsigned char* p, const unsigned char* end, char* out) {
    while (p < end) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            *out++ = static_cast<char>(lead);
            ++p;
            continue;
        }
        int length = 0;
        // Range allowed for the second byte. The narrower limits below reject overlong forms after
        // E0 and F0, surrogates after ED, and values above U+10FFFF after F4.
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) {
                low = 0xA0;
            } else if (lead == 0xED) {
                high = 0x9F;
            }
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) {
                low = 0x90;
            } else if (lead == 0xF4) {
                high = 0x8F;
            }
        } else {
            // A stray continuation byte, C0, C1 or F5 and above can't start a sequence, so it is
            // replaced alone.
            out = AppendUtf8(REPLACEMENT, out);
            ++p;
            continue;
        }
        int taken = 1;
        while (taken < length && p + taken < end) {
            const unsigned char next = p[taken];
            if (next < low || next > high) {
                break;
            }
            // Only the second byte has a narrowed range; later ones take any continuation byte.
            low = 0x80;
            high = 0xBF;
            ++taken;
        }
        if (taken == length) {
            for (int k = 0; k < length; ++k) {
                *out++ = static_cast<char>(p[k]);
            }
        } else {
            out = AppendUtf8(REPLACEMENT, out);
        }
        // Skips just the bytes accepted so far. For E2 82 41, taken is 2: one U+FFFD is written
        // and 41 is read next as a plain "A".
        p += taken;
    }
    return out;
}

char* DecodeUtf16(const unsigned char* p, const unsigned char* end, bool bigEndian, char* out) {
    auto unitAt = [bigEndian](const unsigned char* at) -> char32_t {
        return bigEndian ? static_cast<char32_t>((at[0] << 8) | at[1])
                         : static_cast<char32_t>((at[1] << 8) | at[0]);
    };
    while (end - p >= 2) {
        const char32_t unit = unitAt(p);
        p += 2;
        if (unit >= 0xD800 && unit <= 0xDBFF && end - p >= 2) {
            // Peeks without advancing: if this unit is not a low surrogate, it stays in place and
            // is decoded by the next pass.
            const char32_t next = unitAt(p);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                p += 2;
                // Each half carries ten bits. D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
                out = AppendUtf8(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00), out);
                continue;
            }
        }
        // A lone surrogate comes out as U+FFFD through AppendUtf8.
        out = AppendUtf8(unit, out);
    }
    if (p < end) {
        out = AppendUtf8(REPLACEMENT, out);
    }
    return out;
}

char* DecodeUtf32(const unsigned char* p, const unsigned char* end, bool bigEndian, char* out) {
    while (end - p >= 4) {
        // The shifted bytes are widened first, because a byte promoted to int and shifted by 24
        // could overflow into the sign bit.
        const char32_t c =
            bigEndian ? (char32_t{p[0]} << 24) | (char32_t{p[1]} << 16) | (char32_t{p[2]} << 8) | p[3]
                      : (char32_t{p[3]} << 24) | (char32_t{p[2]} << 16) | (char32_t{p[1]} << 8) | p[0];
        out = AppendUtf8(c, out);
        p += 4;
    }
    // One to three leftover bytes give a single U+FFFD.
    if (p < end) {
        out = AppendUtf8(REPLACEMENT, out);
    }
    return out;
}

} // namespace

TextEncoding TextEncoding::Utf8() {
    return TextEncoding(Form::Utf8, true);
}
TextEncoding TextEncoding::Utf16LittleEndian() {
    return TextEncoding(Form::Utf16LittleEndian, false);
}
TextEncoding TextEncoding::Utf16BigEndian() {
    return TextEncoding(Form::Utf16BigEndian, false);
}
TextEncoding TextEncoding::Utf32LittleEndian() {
    return TextEncoding(Form::Utf32LittleEndian, false);
}
TextEncoding TextEncoding::Utf32BigEndian() {
    return TextEncoding(Form::Utf32BigEndian, false);
}
TextEncoding TextEncoding::Latin1() {
    // Without a code page, DecodeInto takes each byte as its own code point.
    return TextEncoding(Form::SingleByte, true);
}

// The table counts as ASCII transparent only if bytes below 0x80 map to themselves and no higher
// byte maps into ASCII. A table sending 0x80 to "A" fails the second condition.
TextEncoding TextEncoding::SingleByte(const CodePage& codePage) {
    bool asciiTransparent = true;
    for (std::size_t byte = 0; byte < codePage.size(); ++byte) {
        const bool ascii = codePage[byte] < 0x80;
        if (ascii != (byte < 0x80) || (ascii && codePage[byte] != byte)) {
            asciiTransparent = false;
        }
    }
    return TextEncoding(Form::SingleByte, asciiTransparent, std::make_shared<const CodePage>(codePage));
}

std::size_t TextEncoding::MaxDecodedSize(std::size_t byteCount) const {
    switch (form) {
    case Form::SingleByte:
        // Without a table the code point is at most 0xFF, which fits two bytes; a table entry may
        // need four.
        return byteCount * (codePage ? 4 : 2);
    case Form::Utf8:
        // A lone invalid byte grows into a three-byte U+FFFD.
        return byteCount * 3;
    case Form::Utf16LittleEndian:
    case Form::Utf16BigEndian:
        // A unit (or a trailing odd byte) gives at most three bytes; a surrogate pair four bytes.
        return (byteCount + 1) / 2 * 3;
    case Form::Utf32LittleEndian:
    case Form::Utf32BigEndian:
        // Rounds up to whole units. Five bytes give 8: up to four for the full unit, and three for
        // the U+FFFD of the leftover byte.
        return (byteCount + 3) / 4 * 4;
    }
    return byteCount * 4;
}

// The buffer must hold MaxDecodedSize(bytes.size()) bytes. Returns the count written and adds no
// terminator.
std::size_t TextEncoding::DecodeInto(std::string_view bytes, char* out) const {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = p + bytes.size();
    char* const start = out;
    switch (form) {
    case Form::SingleByte:
        for (; p < end; ++p) {
            out = AppendUtf8(codePage ? (*codePage)[*p] : char32_t{*p}, out);
        }
        break;
    case Form::Utf8:
        out = DecodeUtf8(p, end, out);
        break;
    case Form::Utf16LittleEndian:
    case Form::Utf16BigEndian:
        out = DecodeUtf16(p, end, form == Form::Utf16BigEndian, out);
        break;
    case Form::Utf32LittleEndian:
    case Form::Utf32BigEndian:
        out = DecodeUtf32(p, end, form == Form::Utf32BigEndian, out);
        break;
    }
    return static_cast<std::size_t>(out - start);
}

std::string TextEncoding::Decode(std::string_view bytes) const {
    std::string text(MaxDecodedSize(bytes.size()), '\0');
    text.resize(DecodeInto(bytes, text.data()));
    return text;
}

} // namespace Common
