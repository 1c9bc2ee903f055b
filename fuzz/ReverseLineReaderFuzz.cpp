// Differential fuzzing of the reverse line reader: for any bytes, in every encoding, with any block
// size and from a stream, a file or a mapped file, the lines read backwards are the lines of a plain
// forward split, decoded one by one, in reverse. The reader's own refusals (an odd UTF-16 length,
// UTF-8 it cannot find a character start in) are let through, and nothing else.
//
// Input: byte 0 picks the encoding, byte 1 the block size, byte 2 the source; the rest is the text.

#include "CommonCore/InvalidDataError.h"
#include "CommonCore/ReverseLineReader.h"
#include "CommonCore/TextEncoding.h"
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using Common::ReverseLineReader;
using Common::TextEncoding;

namespace {

// The code unit at a byte offset, in the unit size of the encoding.
uint32_t UnitAt(std::string_view bytes, size_t at, size_t unit, bool bigEndian) {
    if (unit == 1) {
        return static_cast<unsigned char>(bytes[at]);
    }
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    return bigEndian ? (first << 8 | second) : (second << 8 | first);
}

// Lines from the first to the last: LF, CR and CR LF end a line; an empty rest after the last break
// is no line.
std::vector<std::string> ForwardLines(std::string_view bytes, const TextEncoding& encoding, size_t unit,
                                      bool bigEndian) {
    std::vector<std::string> lines;
    size_t start = 0;
    size_t at = 0;
    while (at + unit <= bytes.size()) {
        const uint32_t c = UnitAt(bytes, at, unit, bigEndian);
        if (c == '\n' || c == '\r') {
            lines.push_back(encoding.Decode(bytes.substr(start, at - start)));
            at += unit;
            if (c == '\r' && at + unit <= bytes.size() && UnitAt(bytes, at, unit, bigEndian) == '\n') {
                at += unit;
            }
            start = at;
        } else {
            at += unit;
        }
    }
    if (start < bytes.size()) {
        lines.push_back(encoding.Decode(bytes.substr(start)));
    }
    return lines;
}

std::filesystem::path TemporaryFile() {
    return std::filesystem::temp_directory_path() / ("lugaw-fuzz-lines-" + std::to_string(::getpid()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Quiet();
    if (size < 3) {
        return 0;
    }
    const TextEncoding encodings[] = {TextEncoding::Utf8(), TextEncoding::Utf16LittleEndian(),
                                      TextEncoding::Utf16BigEndian(), TextEncoding::Latin1()};
    const TextEncoding& encoding = encodings[data[0] % 4];
    const int32_t blockSize = 1 + data[1] % 64;
    const int source = data[2] % 3;
    const std::string bytes(reinterpret_cast<const char*>(data) + 3, size - 3);
    const size_t unit = encoding.IsUtf16() ? 2 : 1;
    const bool bigEndian = encoding.GetForm() == TextEncoding::Form::Utf16BigEndian;

    std::unique_ptr<ReverseLineReader> reader;
    if (source == 0) {
        reader = std::make_unique<ReverseLineReader>(
            [&bytes] { return std::make_unique<std::istringstream>(bytes); }, encoding, blockSize);
    } else {
        std::ofstream(TemporaryFile(), std::ios::binary | std::ios::trunc) << bytes;
        reader = std::make_unique<ReverseLineReader>(TemporaryFile(), encoding,
                                                     source == 1 ? ReverseLineReader::FileAccess::Stream
                                                                 : ReverseLineReader::FileAccess::Mapped);
    }

    std::vector<std::string> backwards;
    try {
        for (const std::string& line : *reader) {
            backwards.push_back(line);
        }
    } catch (const Common::InvalidDataError&) {
        // The documented refusals only.
        Fuzz::Check((encoding.IsUtf16() && bytes.size() % 2 == 1) ||
                    encoding.GetForm() == TextEncoding::Form::Utf8);
        return 0;
    }
    Fuzz::Check(!(encoding.IsUtf16() && bytes.size() % 2 == 1));
    const std::vector<std::string> expected = ForwardLines(bytes, encoding, unit, bigEndian);
    Fuzz::Check(std::vector<std::string>(backwards.rbegin(), backwards.rend()) == expected);
    return 0;
}
