#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace Common {

// How the bytes of a text are turned into characters. Decoding always produces UTF-8, the framework's
// string form. Decoding is stateless: each call decodes its bytes on their own, so callers hand it
// whole characters. Ill-formed input never fails: each maximal ill-formed subsequence (or lone
// surrogate, or out-of-range code point) becomes one U+FFFD.
class TextEncoding {
public:
    enum class Form : std::uint8_t {
        SingleByte,
        Utf8,
        Utf16LittleEndian,
        Utf16BigEndian,
        Utf32LittleEndian,
        Utf32BigEndian,
    };

    // The character of each byte value of a single-byte code page.
    using CodePage = std::array<char32_t, 256>;

    static TextEncoding Utf8();
    static TextEncoding Utf16LittleEndian();
    static TextEncoding Utf16BigEndian();
    static TextEncoding Utf32LittleEndian();
    static TextEncoding Utf32BigEndian();
    // ISO-8859-1: every byte is the code point of the same value.
    static TextEncoding Latin1();
    // Any other single-byte code page.
    static TextEncoding SingleByte(const CodePage& codePage);

    Form GetForm() const { return form; }
    bool IsSingleByte() const { return form == Form::SingleByte; }
    bool IsUtf16() const { return form == Form::Utf16LittleEndian || form == Form::Utf16BigEndian; }

    // Every byte below 0x80 is the ASCII character of the same value on its own, and nothing else
    // decodes to one. Then a text can be split at its line-break bytes before decoding, and a run of
    // ASCII bytes is already its own UTF-8.
    bool IsAsciiTransparent() const { return asciiTransparent; }

    // The most UTF-8 bytes that decoding byteCount bytes can produce.
    std::size_t MaxDecodedSize(std::size_t byteCount) const;

    // Decodes bytes into out, which must hold MaxDecodedSize(bytes.size()) bytes; returns the bytes
    // written.
    std::size_t DecodeInto(std::string_view bytes, char* out) const;

    std::string Decode(std::string_view bytes) const;

private:
    TextEncoding(Form newForm, bool newAsciiTransparent,
                 std::shared_ptr<const CodePage> newCodePage = nullptr)
        : form(newForm), asciiTransparent(newAsciiTransparent), codePage(std::move(newCodePage)) {}

    Form form;
    bool asciiTransparent;
    // Null for Latin-1, where the byte is the code point.
    std::shared_ptr<const CodePage> codePage;
};

} // namespace Common
