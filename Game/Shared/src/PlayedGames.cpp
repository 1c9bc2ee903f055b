/*
 * Keeps the names of played games in a small text file: a header line, then one name per line.
 * Reading runs from SaveFile::ReadSmall through FromText to a plain list, which is empty when the
 * file is missing or can't be used. Marking a game takes the file's lock, reads the list again,
 * appends the name and replaces the whole file. Plain reading never touches a broken file; marking
 * moves it aside first.
 */
#include "Game/Shared/PlayedGames.h"

#include "Engine/Core/DataFolders.h"
#include "Engine/Core/Log.h"
#include "Game/Shared/SaveFile.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace Game {

std::optional<std::vector<std::string>> PlayedGames::FromText(std::string_view text, std::string& error) {
    std::vector<std::string> games;
    const bool read = SaveFile::ReadLinesAfterHeader(text, HEADER, error, [&](std::string_view line, int) {
        // The cast matters where char is signed: the bytes of a UTF-8 letter, 0x80 and up, would
        // otherwise compare as negative and be refused. A tab (0x09) still fails.
        const bool printable = std::all_of(line.begin(), line.end(),
                                           [](char c) { return static_cast<unsigned char>(c) >= 0x20; });
        if (!printable) {
            error = "a line holds a control character";
            return false;
        }
        // A repeated name keeps its first place and does not fail the file.
        if (std::find(games.begin(), games.end(), line) == games.end()) {
            games.emplace_back(line);
        }
        return true;
    });
    // Names gathered before a failure are dropped: the caller gets the whole list or none of it.
    return read ? std::optional<std::vector<std::string>>(std::move(games)) : std::nullopt;
}

std::string PlayedGames::ToText(const std::vector<std::string>& games) {
    std::string text = std::string(HEADER) + "\n";
    for (const std::string& game : games) {
        text += game + "\n";
    }
    return text;
}

namespace {

// Unreadable is the one state that stops MarkPlayed; after Missing or SetAside it starts from an
// empty list and writes a new file.
enum class ListState { Used, Missing, Unreadable, SetAside };

ListState ReadList(const std::filesystem::path& path, std::vector<std::string>& games, bool keepAside) {
    games.clear();
    SaveFile::Contents contents =
        SaveFile::ReadSmall(path, PlayedGames::MAX_FILE_SIZE, "a list of played games");
    // Holds the reason from ReadSmall, such as a file that is too large; FromText puts its own
    // reason here when the text is bad.
    std::string error = contents.error;
    if (contents.status == SaveFile::Status::Missing) {
        return ListState::Missing;
    }
    if (contents.status == SaveFile::Status::Read) {
        if (auto read = PlayedGames::FromText(contents.text, error)) {
            games = std::move(*read);
            return ListState::Used;
        }
    }
    if (contents.status == SaveFile::Status::Unreadable || !keepAside) {
        Engine::Log::Warning(
            "The list of played games " + path.string() + " was not used: " + error +
            (contents.status == SaveFile::Status::Unreadable ? "; it is left as it is" : "") +
            "; the first-play hints show again.");
        // Without keepAside the file stays where it is even though SetAside is returned; Read,
        // which asks for this, ignores the state.
        return contents.status == SaveFile::Status::Unreadable ? ListState::Unreadable : ListState::SetAside;
    }
    std::error_code ec;
    const std::filesystem::path aside = SaveFile::KeepAside(path, ec);
    Engine::Log::Warning("The list of played games " + path.string() + " was not used: " + error +
                         (aside.empty() ? "; it could not be moved aside (" + ec.message() + ")"
                                        : "; it is kept as " + aside.string()) +
                         "; the first-play hints show again.");
    // A broken file that could not be moved counts as Unreadable, so that MarkPlayed does not
    // write over it.
    return aside.empty() ? ListState::Unreadable : ListState::SetAside;
}

} // namespace

// Needs no lock, because Replace renames a finished file into place: a reader meets the old list
// or the new one, not half of one.
std::vector<std::string> PlayedGames::Read(const std::filesystem::path& path) {
    std::vector<std::string> games;
    ReadList(path, games, false);
    return games;
}

bool PlayedGames::MarkPlayed(const std::filesystem::path& path, std::string_view game) {
    // Under the lock, read again: another window may have added a game since.
    SaveFile::Lock lock(path);
    if (!lock.Held()) {
        Engine::Log::Error("The list of played games " + path.string() + " could not be saved: its lock " +
                           lock.LockPath().string() + " could not be taken (" + lock.Error().message() +
                           ").");
        return false;
    }
    std::vector<std::string> games;
    if (ReadList(path, games, true) == ListState::Unreadable) {
        return false;
    }
    // Already listed counts as success, and the file is not written again.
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
        Engine::Log::Error("The list of played games could not be written to " + temporary.string() + " (" +
                           ec.message() + "); the first-play hint of " + std::string(game) +
                           " will show again.");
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
    // Read from the disk at each call, so a game marked by another window counts at once.
    const std::vector<std::string> games = Read(SharedPath());
    return std::find(games.begin(), games.end(), game) != games.end();
}

bool PlayedGames::MarkPlayed(std::string_view game) {
    return MarkPlayed(SharedPath(), game);
}

} // namespace Game
