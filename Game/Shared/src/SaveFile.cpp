#include "Game/Shared/SaveFile.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace Game::SaveFile {

namespace {

std::error_code LastError() {
    return {errno, std::generic_category()};
}

// Closes a descriptor on every way out.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

} // namespace

Contents ReadSmall(const std::filesystem::path& path, uintmax_t maxBytes, std::string_view what) {
    Contents contents;
    const auto unreadable = [&](const std::string& reason) {
        contents.status = Status::Unreadable;
        contents.error = "it can't be read (" + reason + ")";
        contents.text.clear();
        return contents;
    };
    // Not blocking, so that a pipe planted in the file's place does not hang the game.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0) {
        if (errno == ENOENT) {
            return contents;
        }
        return unreadable(LastError().message());
    }
    struct stat info {};
    if (::fstat(file.fd, &info) != 0) {
        return unreadable(LastError().message());
    }
    if (!S_ISREG(info.st_mode)) {
        return unreadable("it is not a file");
    }
    if (static_cast<uintmax_t>(info.st_size) > maxBytes) {
        contents.status = Status::TooLarge;
        contents.error =
            "it is too large for " + std::string(what) + " (" + std::to_string(info.st_size) + " bytes)";
        return contents;
    }
    char buffer[4096];
    while (true) {
        const ssize_t got = ::read(file.fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return unreadable(LastError().message());
        }
        if (got == 0) {
            break;
        }
        contents.text.append(buffer, static_cast<size_t>(got));
        if (contents.text.size() > maxBytes) {
            contents.status = Status::TooLarge;
            contents.error = "it is too large for " + std::string(what) + " (more than " +
                             std::to_string(maxBytes) + " bytes)";
            contents.text.clear();
            return contents;
        }
    }
    contents.status = Status::Read;
    return contents;
}

Replaced Replace(const std::filesystem::path& path, std::string_view text, std::filesystem::path& temporary,
                 std::error_code& error) {
    error.clear();
    const std::string stem = path.string() + "." + std::to_string(::getpid());
    Descriptor file;
    // Created new, never followed: a name that is already there (a link planted there, a file left
    // by a crash) is not written through but passed over for the next.
    for (int attempt = 1; attempt <= 100 && file.fd < 0; ++attempt) {
        temporary = attempt == 1 ? stem + ".tmp" : stem + "." + std::to_string(attempt) + ".tmp";
        file.fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (file.fd < 0 && errno != EEXIST) {
            error = LastError();
            return Replaced::NotWritten;
        }
    }
    if (file.fd < 0) {
        error = std::make_error_code(std::errc::file_exists);
        return Replaced::NotWritten;
    }
    const auto fail = [&](Replaced how) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return how;
    };
    size_t written = 0;
    while (written < text.size()) {
        const ssize_t put = ::write(file.fd, text.data() + written, text.size() - written);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = LastError();
            return fail(Replaced::NotWritten);
        }
        written += static_cast<size_t>(put);
    }
    // On the disk before the rename, so that a power cut leaves the old file or the new one whole.
    if (::fsync(file.fd) != 0 && errno != EINVAL && errno != EROFS) {
        error = LastError();
        return fail(Replaced::NotWritten);
    }
    const int fd = file.fd;
    file.fd = -1;
    if (::close(fd) != 0) {
        error = LastError();
        return fail(Replaced::NotWritten);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = LastError();
        return fail(Replaced::NotRenamed);
    }
    return Replaced::Yes;
}

std::filesystem::path KeepAside(const std::filesystem::path& path, std::error_code& error) {
    error.clear();
    for (int number = 1; number <= 1000; ++number) {
        std::filesystem::path aside = path;
        aside += number == 1 ? std::string(".broken") : ".broken." + std::to_string(number);
        // A second name for the file that fails when the name is taken, then the old name goes: no
        // kept file is ever replaced.
        if (::link(path.c_str(), aside.c_str()) == 0) {
            if (::unlink(path.c_str()) != 0) {
                error = LastError();
                std::error_code ignored;
                std::filesystem::remove(aside, ignored);
                return {};
            }
            return aside;
        }
        if (errno == EEXIST) {
            continue;
        }
        if (errno == ENOENT) {
            error = LastError();
            return {};
        }
        // A file system without hard links (the browser's): the name is checked, then taken by
        // renaming, under the save file's lock.
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) {
            continue;
        }
        std::filesystem::rename(path, aside, error);
        return error ? std::filesystem::path() : aside;
    }
    error = std::make_error_code(std::errc::file_exists);
    return {};
}

Lock::Lock(const std::filesystem::path& path) : lockPath(path) {
    lockPath += ".lock";
    descriptor = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        error = LastError();
        return;
    }
    // Another game saving holds it for a moment; one that holds it for seconds is stuck, and the
    // save gives up rather than the game freezing.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() > until) {
            error = errno == EWOULDBLOCK ? std::make_error_code(std::errc::timed_out) : LastError();
            ::close(descriptor);
            descriptor = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

Lock::~Lock() {
    if (descriptor >= 0) {
        ::flock(descriptor, LOCK_UN);
        ::close(descriptor);
    }
}

} // namespace Game::SaveFile
