#include "Game/Shared/SaveFile.h"

#include <fstream>
#include <sstream>

namespace Game::SaveFile {

std::optional<std::string> ReadSmall(const std::filesystem::path& path, uintmax_t maxBytes,
                                     std::string_view what, std::string& error) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "it can't be read (" + ec.message() + ")";
        return std::nullopt;
    }
    if (size > maxBytes) {
        error = "it is too large for " + std::string(what) + " (" + std::to_string(size) + " bytes)";
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (!file) {
        error = "it can't be read";
        return std::nullopt;
    }
    return std::move(text).str();
}

Replaced Replace(const std::filesystem::path& path, std::string_view text, std::filesystem::path& temporary,
                 std::error_code& renameError) {
    temporary = path;
    temporary += ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        file.flush();
        if (!file) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return Replaced::NotWritten;
        }
    }
    std::filesystem::rename(temporary, path, renameError);
    if (renameError) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return Replaced::NotRenamed;
    }
    return Replaced::Yes;
}

} // namespace Game::SaveFile
