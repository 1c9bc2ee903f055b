#include "Game/Shared/PlayedGames.h"

#include "Engine/Core/DataFolders.h"
#include "Engine/Core/Log.h"
#include "Game/Shared/SaveFile.h"

#include <algorithm>
#include <system_error>

namespace Game {

std::optional<std::vector<std::string>> PlayedGames::FromText(std::string_view text, std::string& error) {
    std::vector<std::string> games;
    bool first = true;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (first) {
            if (line != HEADER) {
                error = "its first line is not \"" + std::string(HEADER) + "\"";
                return std::nullopt;
            }
            first = false;
            continue;
        }
        if (line.empty()) {
            continue;
        }
        const bool printable = std::all_of(line.begin(), line.end(),
                                           [](char c) { return static_cast<unsigned char>(c) >= 0x20; });
        if (!printable) {
            error = "a line holds a control character";
            return std::nullopt;
        }
        if (std::find(games.begin(), games.end(), line) == games.end()) {
            games.emplace_back(line);
        }
    }
    if (first) {
        error = "it is empty";
        return std::nullopt;
    }
    return games;
}

std::string PlayedGames::ToText(const std::vector<std::string>& games) {
    std::string text = std::string(HEADER) + "\n";
    for (const std::string& game : games) {
        text += game + "\n";
    }
    return text;
}

std::vector<std::string> PlayedGames::Read(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        return {};
    }
    std::string error;
    if (auto text = SaveFile::ReadSmall(path, MAX_FILE_SIZE, "a list of played games", error)) {
        if (auto games = FromText(*text, error)) {
            return *games;
        }
    }
    Engine::Log::Warning("The list of played games " + path.string() + " was not used: " + error +
                         "; the first-play hints show again.");
    return {};
}

bool PlayedGames::MarkPlayed(const std::filesystem::path& path, std::string_view game) {
    std::vector<std::string> games = Read(path);
    if (std::find(games.begin(), games.end(), game) != games.end()) {
        return true;
    }
    games.emplace_back(game);
    std::filesystem::path temporary;
    std::error_code ec;
    switch (SaveFile::Replace(path, ToText(games), temporary, ec)) {
    case SaveFile::Replaced::Yes:
        return true;
    case SaveFile::Replaced::NotWritten:
        Engine::Log::Error("The list of played games could not be written to " + temporary.string() +
                           "; the first-play hint of " + std::string(game) + " will show again.");
        return false;
    case SaveFile::Replaced::NotRenamed:
        Engine::Log::Error("The list of played games could not replace " + path.string() + " (" +
                           ec.message() + ").");
        return false;
    }
    return false;
}

std::filesystem::path PlayedGames::SharedPath() {
    return Engine::DataFolders::Persistent() / FILE_NAME;
}

bool PlayedGames::HasPlayed(std::string_view game) {
    const std::vector<std::string> games = Read(SharedPath());
    return std::find(games.begin(), games.end(), game) != games.end();
}

bool PlayedGames::MarkPlayed(std::string_view game) {
    return MarkPlayed(SharedPath(), game);
}

} // namespace Game
