#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

// Small files the game keeps in the persistent folder (scores, the played games): read whole with a
// size limit, and replaced so that the file is always either the old one or the new one whole.
namespace Game::SaveFile {

// The whole file. Gives nothing when it can't be read or holds more than maxBytes, with what went
// wrong in error: "it can't be read (...)" or "it is too large for <what> (N bytes)".
std::optional<std::string> ReadSmall(const std::filesystem::path& path, uintmax_t maxBytes,
                                     std::string_view what, std::string& error);

enum class Replaced { Yes, NotWritten, NotRenamed };

// Writes text to path + ".tmp" and renames that over path; on a failure the temporary file goes and
// path is left as it was. The temporary path, and the reason of a failed rename, are given back.
Replaced Replace(const std::filesystem::path& path, std::string_view text, std::filesystem::path& temporary,
                 std::error_code& renameError);

} // namespace Game::SaveFile
