#pragma once

#include <string>
#include <string_view>

namespace Common {

// Whether the bytes are well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsUtf8(std::string_view text);

// For a text read as UTF-8: empty when it is UTF-8; otherwise a sentence saying that it is not, and
// that it is UTF-16 when it starts with a UTF-16 byte order mark.
std::string NotUtf8Message(std::string_view text);

} // namespace Common
