#pragma once

#include "CommonCore/ReverseLineReader.h"
#include "CommonCore/TextEncoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <istream>
#include <limits>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace ReverseLineReaderTesting {

// A file in the temporary folder that no other test run on the machine writes at the same time.
inline std::filesystem::path TempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "-" + name);
}

// What a reader did to the streams of one source, across all its enumerations.
struct StreamLog {
    int opened = 0;
    int closed = 0;
    std::int64_t bytesRead = 0;
    std::int64_t lowestSeek = std::numeric_limits<std::int64_t>::max();
};

// A stream buffer over content produced on demand, so a test can stand a gigabyte of text behind a
// few kilobytes of memory. It can refuse to seek, or report a length longer than it holds.
class VirtualBuffer : public std::streambuf {
public:
    using Fill = std::function<void(std::int64_t position, char* out, std::size_t count)>;

    VirtualBuffer(std::int64_t newSize, Fill newFill, StreamLog& newLog)
        : reported(newSize), size(newSize), fill(std::move(newFill)), log(newLog) {}

    // The length the stream claims; longer than its content to make reads come up short.
    std::int64_t reported;
    bool seekable = true;

protected:
    pos_type seekoff(off_type offset, std::ios_base::seekdir dir, std::ios_base::openmode) override {
        if (!seekable) {
            return pos_type(off_type(-1));
        }
        const std::int64_t base = dir == std::ios_base::beg   ? 0
                                  : dir == std::ios_base::cur ? position
                                                              : reported;
        const std::int64_t target = base + offset;
        if (target < 0 || target > reported) {
            return pos_type(off_type(-1));
        }
        // Asking where the stream stands moves nothing.
        if (dir != std::ios_base::cur || offset != 0) {
            log.lowestSeek = std::min(log.lowestSeek, target);
        }
        position = target;
        return pos_type(target);
    }

    pos_type seekpos(pos_type target, std::ios_base::openmode which) override {
        return seekoff(off_type(target), std::ios_base::beg, which);
    }

    std::streamsize xsgetn(char* out, std::streamsize count) override {
        const std::int64_t available = std::max<std::int64_t>(0, size - position);
        const auto n = static_cast<std::streamsize>(std::min<std::int64_t>(count, available));
        fill(position, out, static_cast<std::size_t>(n));
        position += n;
        log.bytesRead += n;
        return n;
    }

private:
    std::int64_t size;
    std::int64_t position = 0;
    Fill fill;
    StreamLog& log;
};

class VirtualStream : public std::istream {
public:
    VirtualStream(std::int64_t size, VirtualBuffer::Fill fill, StreamLog& newLog)
        : std::istream(nullptr), buffer(size, std::move(fill), newLog), log(newLog) {
        rdbuf(&buffer);
        ++newLog.opened;
    }
    ~VirtualStream() override { ++log.closed; }

    VirtualBuffer buffer;

private:
    StreamLog& log;
};

inline std::unique_ptr<VirtualStream> MemoryStream(std::string bytes, StreamLog& log) {
    const auto size = static_cast<std::int64_t>(bytes.size());
    return std::make_unique<VirtualStream>(
        size,
        [bytes = std::move(bytes)](std::int64_t position, char* out, std::size_t count) {
            std::memcpy(out, bytes.data() + position, count);
        },
        log);
}

inline Common::ReverseLineReader::StreamSource MemorySource(std::string bytes, StreamLog& log) {
    return [bytes = std::move(bytes), &log]() -> std::unique_ptr<std::istream> {
        return MemoryStream(bytes, log);
    };
}

inline std::vector<std::string> ReadAll(const Common::ReverseLineReader& reader) {
    std::vector<std::string> lines;
    for (const std::string& line : reader) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace ReverseLineReaderTesting
