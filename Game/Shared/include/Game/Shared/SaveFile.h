#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

// Small files the game keeps in the persistent folder (scores, the played games): read whole with a
// size limit, and replaced so that the file is always either the old one or the new one whole, even
// with two game processes saving into one folder at once.
namespace Game::SaveFile {

enum class Status {
    Read,       // text holds the whole file
    Missing,    // there is no such file
    Unreadable, // it is there but can't be read (permissions, a folder in its place): leave it alone
    TooLarge,   // it holds more than the limit: not ours
};

struct Contents {
    Status status = Status::Missing;
    std::string text;
    // For Unreadable and TooLarge: "it can't be read (...)" or "it is too large for <what> (N bytes)".
    std::string error;
};

// The whole file, read once (a file that grows while it is read is still cut at maxBytes + 1).
Contents ReadSmall(const std::filesystem::path& path, uintmax_t maxBytes, std::string_view what);

// Goes through a save file's text a line at a time: the first line must be the header; every line after
// it that is not blank, without its line end ("\n" or "\r\n"), goes to onLine(line, lineNumber), which
// gives false (with the reason in error) to stop. False, with the reason in error, for an empty text or
// a first line that is not the header.
template <typename OnLine>
bool ReadLinesAfterHeader(std::string_view text, std::string_view header, std::string& error,
                          OnLine&& onLine) {
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (lineNumber == 1) {
            if (line != header) {
                error = "its first line is not \"" + std::string(header) + "\"";
                return false;
            }
        } else if (!line.empty() && !onLine(line, lineNumber)) {
            return false;
        }
    }
    if (lineNumber == 0) {
        error = "it is empty";
        return false;
    }
    return true;
}

enum class Replaced { Yes, NotWritten, NotRenamed };

// Writes text to a temporary file of this process's own beside path ("<path>.<pid>.tmp", created
// new: never through a link or over a file that is already there) and renames that over path. On a
// failure the temporary file goes and path is left as it was. The temporary path, and the reason of
// the failure, are given back.
Replaced Replace(const std::filesystem::path& path, std::string_view text, std::filesystem::path& temporary,
                 std::error_code& error);

// Moves a file the game can't use aside to "<path>.broken", or "<path>.broken.2", ".3", ... when
// that is taken: a kept file is never overwritten. Gives the name it now has, or an empty path (and
// the reason in error) when it could not be moved.
std::filesystem::path KeepAside(const std::filesystem::path& path, std::error_code& error);

// An advisory lock (flock) on "<path>.lock", held while a save file is read, merged and replaced, so
// that two processes saving at once both keep what they add. Waits for a process that holds it.
class Lock {
public:
    explicit Lock(const std::filesystem::path& path);
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

    bool Held() const { return descriptor >= 0; }
    // Why it is not held.
    const std::error_code& Error() const { return error; }
    const std::filesystem::path& LockPath() const { return lockPath; }

private:
    std::filesystem::path lockPath;
    std::error_code error;
    int descriptor = -1;
};

} // namespace Game::SaveFile
