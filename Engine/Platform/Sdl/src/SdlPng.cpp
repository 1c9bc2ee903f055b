#include "Engine/Core/Log.h"
#include "Engine/Render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace Engine {

namespace {

// An SDL stream that collects what is written into memory: the PNG is made there first, so that
// every write to the file itself can be checked.
SDL_RWops* MemoryWriter(std::vector<unsigned char>& bytes) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) {
        return nullptr;
    }
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &bytes;
    stream->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(
            static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1)->size());
    };
    stream->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        const auto size =
            static_cast<Sint64>(static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1)->size());
        // Only asking where the end is: the writer appends.
        return (whence == RW_SEEK_CUR || whence == RW_SEEK_END) && offset == 0 ? size : -1;
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* out = static_cast<std::vector<unsigned char>*>(self->hidden.unknown.data1);
        const auto* from = static_cast<const unsigned char*>(data);
        out->insert(out->end(), from, from + size * count);
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

} // namespace

bool SavePng(const uint32_t* rgba, int width, int height, const std::filesystem::path& path) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(rgba), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("Could not save the picture to '" + path.string() + "': " + SDL_GetError());
        return false;
    }
    std::vector<unsigned char> png;
    SDL_RWops* stream = MemoryWriter(png);
    const int result = stream ? IMG_SavePNG_RW(surface, stream, 1) : -1;
    SDL_FreeSurface(surface);
    if (result != 0 || png.empty()) {
        Log::Error("Could not save the picture to '" + path.string() + "': " + IMG_GetError());
        return false;
    }
    // Written beside the target and renamed into place: a failed write leaves no cut-off picture. A
    // path that is there and is no regular file (a device, a pipe) is written as it is.
    std::error_code statusError;
    const std::filesystem::file_status status = std::filesystem::status(path, statusError);
    const bool inPlace = std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
    std::filesystem::path temporary = path;
    if (!inPlace) {
        temporary += ".part";
    }
    // The first failure's reason is kept.
    int error = 0;
    const auto check = [&error](bool ok) {
        if (!ok && error == 0) {
            error = errno != 0 ? errno : EIO;
        }
    };
    errno = 0;
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    check(file != nullptr);
    if (file) {
        check(std::fwrite(png.data(), 1, png.size(), file) == png.size());
        check(std::fflush(file) == 0);
        check(std::fclose(file) == 0);
    }
    bool written = error == 0;
    std::error_code renameError;
    if (written && !inPlace) {
        std::filesystem::rename(temporary, path, renameError);
        written = !renameError;
        error = renameError.value();
    }
    if (!written) {
        std::error_code ignored;
        if (!inPlace) {
            std::filesystem::remove(temporary, ignored);
        }
        Log::Error("Could not save the picture to '" + path.string() +
                   "': " + std::error_code(error, std::generic_category()).message());
        return false;
    }
    return true;
}

} // namespace Engine
