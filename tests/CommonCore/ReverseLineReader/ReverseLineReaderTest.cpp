/*
 * Checks the reverse line reader against a plain forward reading of the same bytes, over
 * encodings, block sizes and sources. Texts are written as code points, turned into bytes by an
 * encoder of the tests' own, and read back through memory streams or files; the expected lines
 * come from decoding the whole text at once and splitting it. Further tests cover malformed input,
 * refused streams and encodings, and the life of an enumeration: its stream is opened by
 * GetEnumerator, read only from the first advance on, and closed at the end, on failure, on
 * Dispose or on destruction. A StreamLog shared with the streams records this.
 */
#include "TestStreams.h"

#include "CommonCore/ArgumentError.h"
#include "CommonCore/EndOfStreamError.h"
#include "CommonCore/InvalidDataError.h"
#include "CommonCore/NotSupportedError.h"
#include "CommonCore/ReverseLineReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <ranges>
#include <typeindex>

using Common::ReverseLineReader;
using Common::TextEncoding;
using namespace ReverseLineReaderTesting;

static_assert(std::input_iterator<ReverseLineReader::Iterator>);
// The range must work on a const reader, since iterating opens a new enumeration and does not
// change the reader itself.
static_assert(std::ranges::input_range<const ReverseLineReader>);

namespace {

using Form = TextEncoding::Form;

// Writes the low bytes of unit in the order asked for. For 0xD83D in two bytes, big-endian uses
// shifts 8 and 0 and gives D8 3D, little-endian uses 0 and 8 and gives 3D D8.
void PutUnit(std::string& out, std::uint32_t unit, int bytes, bool bigEndian) {
    for (int k = 0; k < bytes; ++k) {
        const int shift = 8 * (bigEndian ? bytes - 1 - k : k);
        out.push_back(static_cast<char>((unit >> shift) & 0xFF));
    }
}

// The test's own encoder, independent of the decoder under test.
std::string Encode(std::u32string_view text, Form form) {
    std::string out;
    for (const char32_t c : text) {
        switch (form) {
        case Form::SingleByte:
            // Keeps only the low byte, so callers must pass no character above 0xFF.
            out.push_back(static_cast<char>(c));
            break;
        case Form::Utf8:
            if (c < 0x80) {
                out.push_back(static_cast<char>(c));
            } else if (c < 0x800) {
                // U+00E9 gives C3 A9: its top bits are 3 and its low six bits 0x29.
                out.push_back(static_cast<char>(0xC0 | (c >> 6)));
                out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            } else if (c < 0x10000) {
                // Surrogates also come through here and are not refused: that is how the tests get
                // ill-formed three-byte sequences. An ordinary character such as U+20AC gives E2
                // 82 AC.
                out.push_back(static_cast<char>(0xE0 | (c >> 12)));
                out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
                out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            } else {
                out.push_back(static_cast<char>(0xF0 | (c >> 18)));
                out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
                out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
                out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
            }
            break;
        case Form::Utf16LittleEndian:
        case Form::Utf16BigEndian: {
            const bool bigEndian = form == Form::Utf16BigEndian;
            if (c < 0x10000) {
                // A lone surrogate is below 0x10000 and is written as it stands, which makes the
                // text ill-formed on purpose.
                PutUnit(out, c, 2, bigEndian);
            } else {
                // For U+1F600 the offset is 0xF600: its upper part 0x3D gives D83D and its lower
                // ten bits 0x200 give DE00.
                PutUnit(out, 0xD800 + ((c - 0x10000) >> 10), 2, bigEndian);
                PutUnit(out, 0xDC00 + ((c - 0x10000) & 0x3FF), 2, bigEndian);
            }
            break;
        }
        default:
            // Without this a form that has no case would yield an empty or short text, and a test
            // could pass on it without checking anything.
            ADD_FAILURE() << "no test encoder for this form";
        }
    }
    return out;
}

// Must agree with Encode form by form. Latin-1 suits the single-byte form because there each byte
// stands for the code point of the same value, which is what Encode writes.
TextEncoding EncodingOf(Form form) {
    switch (form) {
    case Form::SingleByte:
        return TextEncoding::Latin1();
    case Form::Utf16LittleEndian:
        return TextEncoding::Utf16LittleEndian();
    case Form::Utf16BigEndian:
        return TextEncoding::Utf16BigEndian();
    default:
        return TextEncoding::Utf8();
    }
}

// The lines a plain forward reading finds, last line first.
std::vector<std::string> ForwardLinesReversed(std::string_view bytes, const TextEncoding& encoding) {
    // Decoding the whole text in one go leaves no block boundaries to get wrong. The result is
    // UTF-8, where the bytes of a line feed or carriage return never occur inside a longer
    // character, so the split can go byte by byte.
    const std::string text = encoding.Decode(bytes);
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (c != '\r' && c != '\n') {
            line.push_back(c);
            continue;
        }
        lines.push_back(std::move(line));
        // A moved-from string has an unspecified value, so it is cleared before the next line is
        // gathered.
        line.clear();
        // A carriage return followed by a line feed is one break. "a\r\n\rb" therefore splits into
        // "a", an empty line and "b", while "\n\r" is two breaks.
        if (c == '\r' && k + 1 < text.size() && text[k + 1] == '\n') {
            ++k;
        }
    }
    // Text after the last break counts as a line only if there is some: "abc\n" is one line, and
    // so is "\n", whose single line is empty.
    if (!line.empty()) {
        lines.push_back(std::move(line));
    }
    std::reverse(lines.begin(), lines.end());
    return lines;
}

// Stands for no block size given: blocks then grow as the reading goes on.
constexpr std::int32_t GROWING_BLOCKS = 0;

std::vector<std::string> ReadBytes(std::string bytes, const TextEncoding& encoding,
                                   std::int32_t bufferSize = ReverseLineReader::DEFAULT_BUFFER_SIZE) {
    StreamLog log;
    // The marker is not passed on as a size; it selects the constructor that takes none. Leaving
    // out the argument is a different case: it passes DEFAULT_BUFFER_SIZE explicitly.
    if (bufferSize == GROWING_BLOCKS) {
        return ReadAll(ReverseLineReader(MemorySource(std::move(bytes), log), encoding));
    }
    return ReadAll(ReverseLineReader(MemorySource(std::move(bytes), log), encoding, bufferSize));
}

using Lines = std::vector<std::string>;

// Texts whose line breaks and characters land on block boundaries in every way.
struct TrickyText {
    const char* name;
    std::u32string text;
};

std::vector<TrickyText> TrickyTexts() {
    // Longer than the largest fixed block of 4096 used in these tests, so a single line has to be
    // put together from several blocks.
    const std::u32string longLine(10000, U'x');
    return {
        {"empty", U""},
        {"line breaks only", U"\r\r\n\n\r\n\r\r"},
        {"mixed line breaks", U"ab\r\ncd\r\n\r\nef\n\rgh\rij\n"},
        {"mixed line breaks, repeated to land on every offset",
         [] {
             std::u32string text;
             for (int k = 0; k < 12; ++k) {
                 // Round k adds k + 6 characters, so its breaks sit at a different distance from
                 // those of the round before. The carriage return after z pairs with the first of
                 // the two line feeds that follow, so each round holds the dots, "z" and an empty
                 // line.
                 text += std::u32string(static_cast<std::size_t>(k), U'.') + U"\r\n" + U"z\r" + U"\n\n";
             }
             return text;
         }()},
        {"latin-1 letters", U"caf\u00E9\r\nna\u00EFve\n\u00FF\u00E0\r"},
        {"three-byte characters", U"\u20AC\u20AC\r\n\u4E2D\u6587\n\u20ACa\u20AC\r\u20AC"},
        {"characters outside the basic plane",
         U"\U0001D11E\n\U0001F600\U0001F600\r\n\U0001D11Ex\U0001F600\r\U0001F600"},
        {"byte-order mark", U"\uFEFFfirst\nsecond\r\n"},
        // Lone surrogates: ill-formed UTF-16, and ill-formed UTF-8 once encoded as three bytes.
        {"lone surrogates, one opening the text",
         std::u32string{0xDC00, U'x', U'\n', 0xD800, U'\r', U'\n', 0xDC01, 0xDFFF, U'\r', 0xDBFF}},
        {"a line far longer than a block", U"short\n" + longLine + U"\r\nend\n" + longLine},
        {"many lines of every kind, over blocks of growing size",
         [] {
             // Line lengths and break kinds vary, so that block starts land inside characters and
             // between the halves of carriage-return line-feed pairs.
             const std::u32string breaks[] = {U"\n", U"\r\n", U"\r", U"\n\n"};
             std::u32string text;
             // Keep this text last in the list, since the file test builds its large text by
             // repeating cases.back(). Its 300000 characters also put it over the limit above
             // which the block-size test reads with growing blocks only.
             for (int k = 0; text.size() < 300000; ++k) {
                 // The three characters before the break take 2, 3 and 4 bytes in UTF-8. As 37 and
                 // 4 have no common factor, a pairing of line length and break kind comes back
                 // only after 148 lines.
                 text += std::u32string(static_cast<std::size_t>(k % 37), U'a') + U"\u00E9\u20AC\U0001F600" +
                         breaks[k % 4];
             }
             return text;
         }()},
    };
}

} // namespace

TEST(ReverseLineReader, YieldsLinesLastFirstAndDropsOnlyTheFinalEmptyRemainder) {
    struct Case {
        const char* name;
        std::string text;
        Lines expected;
    };
    const std::vector<Case> cases = {
        {"empty stream", "", {}},
        {"no final break", "abc", {"abc"}},
        {"final line feed", "abc\n", {"abc"}},
        {"two final line feeds", "abc\n\n", {"", "abc"}},
        {"only a line feed", "\n", {""}},
        {"crlf, cr and lf each end one line", "a\r\nb\rc\nd", {"d", "c", "b", "a"}},
        {"lf then cr ends two lines", "a\n\rb", {"b", "", "a"}},
        {"byte-order mark stays in the first line",
         "\xEF\xBB\xBF"
         "first\nsecond",
         {"second", "\xEF\xBB\xBF"
                    "first"}},
    };
    for (const Case& c : cases) {
        // Blocks of 3 cut the longer texts in several places, while 4096 takes any of them whole,
        // so both paths must give the same lines.
        for (const std::int32_t bufferSize : {3, 4096}) {
            EXPECT_EQ(ReadBytes(c.text, TextEncoding::Utf8(), bufferSize), c.expected)
                << c.name << ", block size " << bufferSize;
        }
    }
}

TEST(ReverseLineReader, MatchesForwardReadingReversedAcrossBlockBoundaries) {
    const std::vector<TrickyText> cases = TrickyTexts();
    struct Run {
        Form form;
        std::vector<std::int32_t> bufferSizes;
    };
    // The UTF-16 runs include odd sizes, which cannot be filled with whole two-byte units, and the
    // UTF-8 runs include sizes smaller than the longest character.
    const std::vector<Run> runs = {
        {.form = Form::SingleByte, .bufferSizes = {1, 2, 3, 4, 7, 16, 4096, GROWING_BLOCKS}},
        {.form = Form::Utf8, .bufferSizes = {1, 2, 3, 4, 5, 7, 16, 4096, GROWING_BLOCKS}},
        {.form = Form::Utf16LittleEndian, .bufferSizes = {4, 5, 6, 8, 16, 4096, GROWING_BLOCKS}},
        {.form = Form::Utf16BigEndian, .bufferSizes = {4, 6, 7, 8, 16, 4096, GROWING_BLOCKS}},
    };
    for (const TrickyText& c : cases) {
        // max_element returns the end iterator for an empty text, which must not be dereferenced,
        // so 0 stands in and no encoding is ruled out.
        const char32_t widest = c.text.empty() ? 0 : *std::max_element(c.text.begin(), c.text.end());
        for (const auto& [form, bufferSizes] : runs) {
            // Texts an encoding cannot hold.
            if (form == Form::SingleByte && widest > 0xFF) {
                continue;
            }
            const std::string bytes = Encode(c.text, form);
            const TextEncoding encoding = EncodingOf(form);
            // Worked out once for each text and form and compared with every block size, so a
            // mismatch at one size points at the block handling.
            const Lines expected = ForwardLinesReversed(bytes, encoding);
            for (const std::int32_t bufferSize : bufferSizes) {
                // Tiny blocks over a long text only take time.
                if (c.text.size() > 100000 && bufferSize != GROWING_BLOCKS) {
                    continue;
                }
                EXPECT_EQ(ReadBytes(bytes, encoding, bufferSize), expected)
                    << c.name << ", form " << static_cast<int>(form) << ", block size " << bufferSize;
            }
        }
    }
}

// Random texts of every encoding, ill-formed units included, read with random block sizes: the lines
// are always those of a forward reading of the whole text.
TEST(ReverseLineReader, LinesNeverDependOnTheBlockSize) {
    // The fixed seed repeats the same sequence of texts on each run with the same standard
    // library, so the text index in a failure message can be found again.
    std::mt19937 random(12);
    // Gives 0 to n - 1; n must be at least 1.
    const auto pick = [&random](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    // The order matters: the first five fit into one byte, and the single-byte form picks only
    // among those.
    const char32_t characters[] = {U'a', U'b', U' ', U'\u00E9', U'\u00FF', U'\u20AC', U'\U0001F600'};
    // Three elements leave a zero after the longest break. Encode gets a view made from a pointer,
    // which ends at the first zero, so the room must not be cut to two.
    const char32_t lineBreaks[][3] = {{U'\n'}, {U'\r'}, {U'\r', U'\n'}};
    const Form forms[] = {Form::SingleByte, Form::Utf8, Form::Utf16LittleEndian, Form::Utf16BigEndian};
    for (const Form form : forms) {
        const bool utf16 = form == Form::Utf16LittleEndian || form == Form::Utf16BigEndian;
        const bool bigEndian = form == Form::Utf16BigEndian;
        // Ill-formed pieces: lone surrogates of either kind for UTF-16; stray lead bytes, invalid
        // bytes, cut sequences and runs of stray continuation bytes for UTF-8; any high byte is a
        // character of its own in Latin-1.
        const auto invalidPiece = [&](std::string& out) {
            if (utf16) {
                // Picks from DC00 to DFFF or from D800 to DBFF. Neighbouring pieces may happen to
                // form a valid pair; the expected lines come from the same bytes, so this does no
                // harm.
                PutUnit(out,
                        pick(2) == 0 ? 0xDC00u + static_cast<std::uint32_t>(pick(0x400))
                                     : 0xD800u + static_cast<std::uint32_t>(pick(0x400)),
                        2, bigEndian);
            } else if (form == Form::Utf8) {
                const char* const pieces[] = {"\xC3",     "\xFF", "\xFE",         "\xC0",
                                              "\xE2\x82", "\x80", "\xF0\x9F\x98", "\xBF\x80\x80\x80\x80"};
                // The bound must stay equal to the number of pieces above.
                out += pieces[pick(8)];
            } else {
                out.push_back(static_cast<char>(0x80 + pick(0x80)));
            }
        };
        for (int textIndex = 0; textIndex < 250; ++textIndex) {
            std::string bytes;
            // Every fourth text opens with an ill-formed piece.
            if (textIndex % 4 == 0) {
                invalidPiece(bytes);
            }
            // May be 0, which leaves some texts empty unless they opened with an ill-formed piece.
            const int pieces = pick(60);
            for (int k = 0; k < pieces; ++k) {
                const int kind = pick(10);
                // Of the ten kinds, 0 to 4 add a character, 5 to 7 a line break and 8 and 9 an
                // ill-formed piece.
                if (kind < 5) {
                    const char32_t c = characters[pick(form == Form::SingleByte ? 5 : 7)];
                    bytes += Encode(std::u32string_view(&c, 1), form);
                } else if (kind < 8) {
                    bytes += Encode(lineBreaks[pick(3)], form);
                } else {
                    invalidPiece(bytes);
                }
            }
            const TextEncoding encoding = EncodingOf(form);
            Lines expected = ForwardLinesReversed(bytes, encoding);
            // UTF-8 that opens with continuation bytes fails where its first line would come: the one
            // failure left to ill-formed text of any encoding.
            std::string expectedError;
            // Continuation bytes are 80 to BF, those whose top two bits are 10. The first byte is
            // tested rather than the text index, as a text can also open with one by chance.
            if (form == Form::Utf8 && !bytes.empty() &&
                (static_cast<unsigned char>(bytes[0]) & 0xC0) == 0x80) {
                // The lines are last first, so the opening line of the text is at the back. There
                // is one to remove, because the text has at least the continuation byte itself.
                expected.pop_back();
                expectedError = "Invalid UTF-8 data at start of stream";
            }
            // One size of 1 to 4 often falls inside characters and break pairs, one of 1 to 40 is
            // about the length of a few lines, and the last two take large blocks.
            const std::int32_t bufferSizes[] = {1 + pick(4), 1 + pick(40), 4096, GROWING_BLOCKS};
            for (const std::int32_t bufferSize : bufferSizes) {
                StreamLog log;
                const ReverseLineReader reader =
                    bufferSize == GROWING_BLOCKS
                        ? ReverseLineReader(MemorySource(bytes, log), encoding)
                        : ReverseLineReader(MemorySource(bytes, log), encoding, bufferSize);
                ReverseLineReader::Enumerator lines = reader.GetEnumerator();
                Lines read;
                std::string error;
                try {
                    // Lines are gathered outside the try block's scope, so those read before a
                    // failure are still there to compare along with the message.
                    while (lines.MoveNext()) {
                        read.push_back(lines.Current());
                    }
                } catch (const Common::FrameworkError& e) {
                    error = e.what();
                }
                EXPECT_EQ(read, expected) << "form " << static_cast<int>(form) << ", text " << textIndex
                                          << ", block size " << bufferSize;
                EXPECT_EQ(error, expectedError) << "form " << static_cast<int>(form) << ", text " << textIndex
                                                << ", block size " << bufferSize;
            }
        }
    }
}

TEST(ReverseLineReader, SplitsACodePageOnTheBytesThatDecodeToLineBreaks) {
    // Line feed and carriage return sit at other bytes than in ASCII, and the ASCII bytes of
    // both mean letters.
    TextEncoding::CodePage moved{};
    // Starts as Latin-1, with each byte standing for the code point of the same value; the four
    // entries below then change places with the breaks.
    for (int k = 0; k < 256; ++k) {
        moved[static_cast<std::size_t>(k)] = char32_t(k);
    }
    moved[0x0A] = U'j';
    moved[0x0D] = U'm';
    moved[0x85] = U'\n';
    moved[0x8D] = U'\r';
    const TextEncoding encoding = TextEncoding::SingleByte(moved);
    // Decodes to "onej\n", "two\r\n", "\r" and "threem\n". Splitting on the raw bytes 0A and 0D
    // would cut after "one" and "three" and miss the real breaks.
    const std::string bytes = "one\x0A\x85two\x8D\x85\x8Dthree\x0D\x85";
    // With blocks of one byte the two halves of the pair 8D 85 always arrive in different blocks
    // and must still count as one break.
    for (const std::int32_t bufferSize : {1, 2, 4096}) {
        EXPECT_EQ(ReadBytes(bytes, encoding, bufferSize), (Lines{"threem", "", "two", "onej"}))
            << "block size " << bufferSize;
    }
}

TEST(ReverseLineReader, BadBytesFailAfterTheLinesBehindThem) {
    // "ab", U+1F600 as four bytes, "cd\n": its continuation bytes open the last block of 4, 5 or 6
    // bytes one, two or three at a time.
    const std::string splitEmoji = "ab\xF0\x9F\x98\x80"
                                   "cd\n";
    struct Case {
        const char* name;
        std::string bytes;
        TextEncoding encoding;
        std::int32_t bufferSize;
        // Holds all the lines where the case does not fail.
        Lines linesBeforeFailure;
        std::type_index errorType;
        std::string error;
    };
    // void marks a case that ends without an error, since no exception can have that type.
    const std::type_index none = typeid(void);
    const std::type_index invalidData = typeid(Common::InvalidDataError);
    // Texts with zero bytes pass their length, as a plain literal would end at the first zero. An
    // odd length is refused before any line is given, whereas bad bytes at the start are found
    // only when the reading gets there, so "second" still comes out. Stray bytes elsewhere do not
    // fail: each becomes U+FFFD, the bytes EF BF BD.
    const std::vector<Case> cases = {
        {"UTF-16 of odd length",
         std::string("a\0b", 3),
         TextEncoding::Utf16LittleEndian(),
         4096,
         {},
         invalidData,
         "UTF-16 encoding provided, but stream has odd length."},
        {"UTF-16BE of odd length",
         std::string("\0a\0", 3),
         TextEncoding::Utf16BigEndian(),
         2,
         {},
         invalidData,
         "UTF-16 encoding provided, but stream has odd length."},
        {"one continuation byte at the start",
         "\x80"
         "first\nsecond\n",
         TextEncoding::Utf8(),
         4096,
         {"second"},
         invalidData,
         "Invalid UTF-8 data at start of stream"},
        {"two continuation bytes at the start, small blocks",
         "\x80\x80"
         "first\nsecond\n",
         TextEncoding::Utf8(),
         4,
         {"second"},
         invalidData,
         "Invalid UTF-8 data at start of stream"},
        {"three continuation bytes at the start",
         "\x80\x80\x80"
         "first\nsecond\n",
         TextEncoding::Utf8(),
         4096,
         {"second"},
         invalidData,
         "Invalid UTF-8 data at start of stream"},
        {"four continuation bytes at the start",
         "\x80\x80\x80\x80"
         "first\nsecond\n",
         TextEncoding::Utf8(),
         4096,
         {"second"},
         invalidData,
         "Invalid UTF-8 data at start of stream"},
        {"a block of stray continuation bytes only is carried whole",
         "ab\n\x80\x80",
         TextEncoding::Utf8(),
         2,
         {"\xEF\xBF\xBD\xEF\xBF\xBD", "ab"},
         none,
         ""},
        {"four-byte character in blocks of one byte",
         splitEmoji,
         TextEncoding::Utf8(),
         1,
         {"ab\xF0\x9F\x98\x80"
          "cd"},
         none,
         ""},
        {"a lone low surrogate opens the stream",
         std::string("\x00\xDC"
                     "a\0\n\0b\0",
                     8),
         TextEncoding::Utf16LittleEndian(),
         2,
         {"b", "\xEF\xBF\xBD"
               "a"},
         none,
         ""},
        {"four-byte character, one byte opens the block",
         splitEmoji,
         TextEncoding::Utf8(),
         4,
         {"ab\xF0\x9F\x98\x80"
          "cd"},
         none,
         ""},
        {"four-byte character, two bytes open the block",
         splitEmoji,
         TextEncoding::Utf8(),
         5,
         {"ab\xF0\x9F\x98\x80"
          "cd"},
         none,
         ""},
        {"four-byte character, three bytes open the block",
         splitEmoji,
         TextEncoding::Utf8(),
         6,
         {"ab\xF0\x9F\x98\x80"
          "cd"},
         none,
         ""},
    };
    for (const Case& c : cases) {
        StreamLog log;
        ReverseLineReader reader(MemorySource(c.bytes, log), c.encoding, c.bufferSize);
        ReverseLineReader::Enumerator lines = reader.GetEnumerator();
        Lines seen;
        std::type_index errorType = none;
        std::string error;
        try {
            while (lines.MoveNext()) {
                seen.push_back(lines.Current());
            }
        } catch (const Common::FrameworkError& e) {
            // The error is caught by reference to its base, so typeid gives the type really thrown
            // and the case can demand that exact type.
            errorType = typeid(e);
            error = e.what();
        }
        EXPECT_EQ(seen, c.linesBeforeFailure) << c.name;
        EXPECT_EQ(errorType, c.errorType) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_EQ(log.closed, 1) << c.name << ": the stream must be closed once the sequence ends or fails";
        // After the end, and equally after a failure, a further advance reports the end and does
        // not throw again.
        EXPECT_FALSE(lines.MoveNext()) << c.name;
    }
}

TEST(ReverseLineReader, RefusesStreamsItCannotWorkWith) {
    const auto file = TempFile("ReverseLineReaderWriteOnly.txt");
    struct Case {
        const char* name;
        std::function<std::unique_ptr<std::istream>(StreamLog&)> open;
        std::type_index errorType;
        std::string error;
        // Tells the two moments of failure apart: a stream that cannot be used is refused by
        // GetEnumerator, while a wrong length shows only once bytes are read.
        bool failsAtFirstAdvance;
    };
    const std::vector<Case> cases = {
        {"no seeking",
         [](StreamLog& log) {
             auto stream = MemoryStream("a\nb", log);
             // The refusal has to come from the stream's own answer to a seek, since its data is
             // otherwise in order.
             stream->buffer.seekable = false;
             return stream;
         },
         typeid(Common::NotSupportedError), "Unable to seek within stream", false},
        {"a stream in a bad state",
         [](StreamLog& log) {
             auto stream = MemoryStream("a\nb", log);
             stream->setstate(std::ios::badbit);
             return stream;
         },
         typeid(Common::NotSupportedError), "Unable to read within stream", false},
        {"a file opened for writing only",
         [&file](StreamLog&) {
             // The stream is in a good state and can seek; only reading is impossible, so checking
             // the state bits would not be enough to refuse it.
             auto stream = std::make_unique<std::fstream>(file, std::ios::out | std::ios::trunc);
             *stream << "a\nb" << std::flush;
             return stream;
         },
         typeid(Common::NotSupportedError), "Unable to read within stream", false},
        {"a stream one byte shorter than it says",
         [](StreamLog& log) {
             auto stream = MemoryStream("a\nb", log);
             // The text has 3 bytes but claims 4, so one is missing and the message must use the
             // singular. The next case claims 8, which leaves 5 and the plural.
             stream->buffer.reported = 4;
             return stream;
         },
         typeid(Common::EndOfStreamError), "End of stream reached with 1 byte left to read.", true},
        {"a stream five bytes shorter than it says",
         [](StreamLog& log) {
             auto stream = MemoryStream("a\nb", log);
             stream->buffer.reported = 8;
             return stream;
         },
         typeid(Common::EndOfStreamError), "End of stream reached with 5 bytes left to read.", true},
    };
    for (const Case& c : cases) {
        StreamLog log;
        ReverseLineReader reader([&] { return c.open(log); }, TextEncoding::Utf8());
        std::type_index errorType = typeid(void);
        std::string error;
        bool failedAtFirstAdvance = false;
        try {
            ReverseLineReader::Enumerator lines = reader.GetEnumerator();
            // True only while MoveNext runs. An error in GetEnumerator skips this line and leaves
            // false; an error in MoveNext skips the line that sets it back.
            failedAtFirstAdvance = true;
            lines.MoveNext();
            failedAtFirstAdvance = false;
        } catch (const Common::FrameworkError& e) {
            errorType = typeid(e);
            error = e.what();
        }
        EXPECT_EQ(errorType, c.errorType) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_EQ(failedAtFirstAdvance, c.failsAtFirstAdvance) << c.name;
        // A refused stream must be closed as well. The write-only file does not use the log, so
        // for that case both counts stay at 0.
        EXPECT_EQ(log.closed, log.opened) << c.name;
    }
    std::filesystem::remove(file);
}

TEST(ReverseLineReader, RefusesEncodingsOtherThanSingleByteUtf8AndUtf16) {
    StreamLog log;
    for (const TextEncoding& encoding : {TextEncoding::Utf32LittleEndian(), TextEncoding::Utf32BigEndian()}) {
        try {
            // The constructor itself must throw, before the source is called; the count of opened
            // streams at the end confirms it.
            ReverseLineReader reader(MemorySource("a", log), encoding);
            ADD_FAILURE() << "constructed with UTF-32";
        } catch (const Common::ArgumentError& e) {
            EXPECT_STREQ(e.what(), "Only single byte, UTF-8 and Unicode encodings are permitted");
        }
    }
    // No such file is needed, because the encoding is checked before the path is opened.
    EXPECT_THROW(ReverseLineReader("any.txt", TextEncoding::Utf32LittleEndian()), Common::ArgumentError);
    EXPECT_EQ(log.opened, 0);
}

TEST(ReverseLineReader, EachEnumerationOwnsOneFreshStreamUntilItEnds) {
    StreamLog log;
    // Blocks of 4 bytes are shorter than most of the text, so the lines are reached over several
    // reads and not in one.
    const ReverseLineReader reader(MemorySource("one\ntwo\nthree\nfour\n", log), TextEncoding::Utf8(), 4);

    ReverseLineReader::Enumerator first = reader.GetEnumerator();
    EXPECT_EQ(log.opened, 1) << "the stream source is called at once";
    EXPECT_EQ(log.bytesRead, 0) << "nothing is read before the first advance";
    ASSERT_TRUE(first.MoveNext());
    EXPECT_EQ(first.Current(), "four");
    ASSERT_TRUE(first.MoveNext());
    EXPECT_EQ(first.Current(), "three");
    EXPECT_LT(log.bytesRead, 20) << "stopping early leaves the front of the stream unread";

    // Opened while first is still in use, to show that the two share no position.
    ReverseLineReader::Enumerator second = reader.GetEnumerator();
    EXPECT_EQ(log.opened, 2);
    ASSERT_TRUE(second.MoveNext());
    EXPECT_EQ(second.Current(), "four") << "a second enumeration starts over on its own stream";

    // Ending first halfway must not disturb second, which goes on below with its remaining three
    // lines.
    first.Dispose();
    EXPECT_EQ(log.closed, 1);
    EXPECT_FALSE(first.MoveNext());

    Lines rest;
    while (second.MoveNext()) {
        rest.push_back(second.Current());
    }
    EXPECT_EQ(rest, (Lines{"three", "two", "one"}));
    EXPECT_EQ(log.closed, 2) << "the stream is closed when the sequence ends";

    {
        // Left after one advance without Dispose, so only its destructor can close the stream.
        ReverseLineReader::Enumerator abandoned = reader.GetEnumerator();
        abandoned.MoveNext();
    }
    EXPECT_EQ(log.closed, 3) << "destroying an enumerator closes its stream";

    // clang before 15 cannot compile the range adaptors of GCC 12's standard library (for any range).
#if !defined(__clang__) || __clang_major__ >= 15
    Lines lastTwo;
    // take stops after two lines, so the enumeration behind the loop ends early.
    for (const std::string& line : reader | std::views::take(2)) {
        lastTwo.push_back(line);
    }
    EXPECT_EQ(lastTwo, (Lines{"four", "three"})) << "the reader composes with range adaptors";
#endif
}

TEST(ReverseLineReader, ResetIsNotSupported) {
    StreamLog log;
    // The reader is a temporary and is gone after this statement; only the enumerator lives on.
    ReverseLineReader::Enumerator lines =
        ReverseLineReader(MemorySource("a\n", log), TextEncoding::Utf8()).GetEnumerator();
    try {
        lines.Reset();
    } catch (const Common::NotSupportedError& e) {
        EXPECT_STREQ(e.what(), "");
        // Leaves the test on the expected error, so the failure below is reached only if Reset
        // returns normally.
        return;
    }
    ADD_FAILURE() << "Reset did not fail";
}

TEST(ReverseLineReader, ReadsFilesByPath) {
    const auto path = TempFile("ReverseLineReaderByPath.txt");
    {
        std::ofstream file(path, std::ios::binary);
        file << "NORMAL: first\r\nWARNING: caf\xC3\xA9\nERROR: last\n";
    }
    EXPECT_EQ(ReadAll(ReverseLineReader(path)),
              (Lines{"ERROR: last", "WARNING: caf\xC3\xA9", "NORMAL: first"}));
    // Read as Latin-1, the two bytes C3 A9 are two characters, U+00C3 and U+00A9, which come back
    // in UTF-8 as C3 83 and C2 A9. Read as UTF-8 they are one character and stay as they are.
    EXPECT_EQ(ReadAll(ReverseLineReader(path, TextEncoding::Latin1())),
              (Lines{"ERROR: last", "WARNING: caf\xC3\x83\xC2\xA9", "NORMAL: first"}));
    std::filesystem::remove(path);

    // The file has just been removed. Building the reader outside the try block shows that a
    // missing file is no error until an enumeration is opened.
    const ReverseLineReader missing(path);
    try {
        missing.GetEnumerator();
        ADD_FAILURE() << "opened a missing file";
    } catch (const std::filesystem::filesystem_error& e) {
        EXPECT_EQ(e.path1(), path);
        EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos);
    }
}

namespace {

// Whether this process has the file mapped, or nothing where the platform does not say.
std::optional<bool> IsMapped(const std::filesystem::path& path) {
    std::ifstream maps("/proc/self/maps");
    if (!maps) {
        return std::nullopt;
    }
    std::string line;
    while (std::getline(maps, line)) {
        // A line of this list ends with the path of the mapped file in full, so the path asked
        // about must be absolute. A removed file gets a suffix there and would no longer match.
        if (line.ends_with(path.string())) {
            return true;
        }
    }
    return false;
}

} // namespace

TEST(ReverseLineReader, AFileReadByPathStreamedOrMappedGivesTheLinesOfItsBytes) {
    const auto path = TempFile("ReverseLineReaderMapped.txt");
    std::vector<TrickyText> cases = TrickyTexts();
    // Several megabytes, so that pages are faulted in ahead of the reader and dropped behind it.
    std::u32string large;
    while (large.size() < 3000000) {
        // Repeats the last of the tricky texts, so it has to run before the large one is appended
        // to the list.
        large += cases.back().text;
    }
    cases.push_back({"a text of several megabytes", std::move(large)});
    const Form forms[] = {Form::SingleByte, Form::Utf8, Form::Utf16LittleEndian, Form::Utf16BigEndian};
    for (const TrickyText& c : cases) {
        const char32_t widest = c.text.empty() ? 0 : *std::max_element(c.text.begin(), c.text.end());
        for (const Form form : forms) {
            if (form == Form::SingleByte && widest > 0xFF) {
                continue;
            }
            const std::string bytes = Encode(c.text, form);
            {
                // The file is rewritten for each text and form; by then the enumerations over the
                // earlier contents are finished. The empty text is among them, which leaves a file
                // with nothing to map.
                std::ofstream file(path, std::ios::binary | std::ios::trunc);
                file << bytes;
            }
            const TextEncoding encoding = EncodingOf(form);
            for (const auto access :
                 {ReverseLineReader::FileAccess::Stream, ReverseLineReader::FileAccess::Mapped}) {
                // Compares with the same bytes read from memory in growing blocks, a reading that
                // is itself checked against the forward one in another test.
                EXPECT_EQ(ReadAll(ReverseLineReader(path, encoding, access)),
                          ReadBytes(bytes, encoding, GROWING_BLOCKS))
                    << c.name << ", form " << static_cast<int>(form) << ", access "
                    << static_cast<int>(access);
            }
        }
    }

    // A stream read leaves the file unmapped; a mapped read really maps it, not falling back.
    {
        // The file still holds the last text written, the large one in big-endian UTF-16. Read as
        // UTF-8 its lines make no sense, but only the state of the file after one advance matters
        // here.
        const ReverseLineReader streamed(path);
        ReverseLineReader::Enumerator lines = streamed.GetEnumerator();
        ASSERT_TRUE(lines.MoveNext());
        // Compared with true rather than expecting false, so that a platform which cannot tell
        // passes.
        EXPECT_NE(IsMapped(path), std::optional<bool>(true));
    }
    const ReverseLineReader reader(path, TextEncoding::Utf8(), ReverseLineReader::FileAccess::Mapped);
    ReverseLineReader::Enumerator lines = reader.GetEnumerator();
    ASSERT_TRUE(lines.MoveNext());
    // Asked while the enumeration is open, since Dispose ends the mapping.
    const std::optional<bool> mapped = IsMapped(path);
    lines.Dispose();
    EXPECT_NE(mapped, std::optional<bool>(false));
    EXPECT_EQ(IsMapped(path), std::optional<bool>(false)) << "disposing the enumeration unmaps the file";
    std::filesystem::remove(path);
}
