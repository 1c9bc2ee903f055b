/*
 * Checks the UTF-8 test on valid and broken byte sequences, and the message that explains a
 * refusal, which is empty for well-formed text and names UTF-16 when its byte order mark leads.
 */
#include "CommonCore/Utf8Check.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8Check, TellsWellFormedUtf8FromEverythingElse) {
    // The text is built from a literal and ends at its first zero byte, so the last row holds
    // three bytes; 0xFF already rules it out.
    struct Case {
        std::string text;
        bool utf8;
    };
    const Case cases[] = {
        {"", true},
        {"plain", true},
        {"\xC3\xB1 \xE2\x82\xAC \xF0\x9F\x8D\xB2 \xF4\x8F\xBF\xBF", true},
        {"\xEF\xBB\xBF<a/>", true},
        {"\xC3", false},             // cut short
        {"\xC3(", false},            // a continuation missing
        {"\x80", false},             // a lone continuation
        {"\xC0\xAF", false},         // overlong
        {"\xE0\x80\xAF", false},     // overlong
        {"\xED\xA0\x80", false},     // a surrogate
        {"\xF4\x90\x80\x80", false}, // past U+10FFFF
        {"\xFF\xFE<\0", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Common::IsUtf8(c.text), c.utf8) << c.text;
    }
    EXPECT_EQ(Common::NotUtf8Message("\xFE\xFF\0<"),
              "The text is not UTF-8: it is UTF-16 (it starts with a UTF-16 byte order mark).");
    EXPECT_EQ(Common::NotUtf8Message("caf\xE9"), "The text is not UTF-8.");
    EXPECT_EQ(Common::NotUtf8Message("caf\xC3\xA9"), "");
}

} // namespace
