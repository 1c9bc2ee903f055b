/*
 * Loads and saves the player's settings as text: a header line, then one key and value per line.
 * Current reads the shared file the first time it is asked and keeps the result in the engine's
 * runtime; callers change that copy through the reference, and Save writes it out. A file that is
 * missing or can't be used gives the defaults. Write holds the file's lock throughout, moves a
 * broken file aside before replacing it, and refuses to save over one it can't read.
 */
#include "Game/Shared/PlayerSettings.h"

#include "Engine/Core/DataFolders.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"
#include "Game/Shared/SaveFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace Game {

namespace {

// A volume written as a decimal from 0 to 1.
bool ParseVolume(std::string_view text, float& volume) {
    // strtof in the C locale the game runs in: the browser build's library has no from_chars for floats.
    const std::string copy(text);
    // Stays null when strtof is skipped, and the check below then refuses the text. strtof would
    // pass over leading white space by itself, hence the look at the first character.
    char* end = nullptr;
    const float value = copy.empty() || std::isspace(static_cast<unsigned char>(copy[0]))
                            ? -1.0f
                            : std::strtof(copy.c_str(), &end);
    // The whole text must be used up: "0.5x" stops at the x and is refused. "nan" is read to its
    // end and is neither below 0 nor above 1, so isfinite has to catch it.
    if (end != copy.c_str() + copy.size() || !std::isfinite(value) || value < 0.0f || value > 1.0f) {
        return false;
    }
    volume = value;
    return true;
}

// FromText and ToText share this test, so a name that reading would refuse is not written.
bool Printable(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x20; });
}

std::string VolumeText(float volume) {
    char buffer[16];
    // Clamped first, so that 1.7 is written as "1.00", which ParseVolume takes back. Two decimals
    // are kept: 0.333 comes back as 0.33.
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(std::clamp(volume, 0.0f, 1.0f)));
    return buffer;
}

// One "Key value" line into the settings; false (and the reason) for a value the key can't take.
bool ReadLine(std::string_view line, PlayerSettings& settings, std::string& error) {
    // Split at the first space only, so "LastName Ann Lee" gives the value "Ann Lee". With no
    // space the whole line is the key and the value is empty.
    const size_t space = line.find(' ');
    const std::string_view key = line.substr(0, space);
    const std::string_view value =
        space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
    if (key == "MusicVolume" || key == "EffectsVolume") {
        // The conditional picks the field itself, not a copy, and ParseVolume changes it only when
        // the text is good.
        if (!ParseVolume(value, key == "MusicVolume" ? settings.musicVolume : settings.effectsVolume)) {
            error = std::string(key) + " is not a number from 0 to 1";
            return false;
        }
    } else if (key == "ReducedMotion") {
        if (value != "0" && value != "1") {
            error = "ReducedMotion is neither 0 nor 1";
            return false;
        }
        settings.reducedMotion = value == "1";
    } else if (key == "LastName") {
        // Counts bytes, not letters: an accented letter in UTF-8 takes two or more.
        if (value.size() > PlayerSettings::MAX_NAME_BYTES) {
            error = "LastName is longer than " + std::to_string(PlayerSettings::MAX_NAME_BYTES) + " bytes";
            return false;
        }
        settings.lastName = std::string(value);
    }
    // A key not named above also ends here and is passed over, so it does not spoil the file. The
    // next save leaves it out, since ToText writes only the known keys.
    return true;
}

// Broken means the file was too large or its text was refused; Unreadable means it could not be
// read at all. Write may replace the first, once it is kept aside, but not the second.
enum class FileState { Used, Missing, Unreadable, Broken };

FileState ReadFile(const std::filesystem::path& path, PlayerSettings& settings) {
    // Set to the defaults first and changed only on Used, so the other states all leave defaults
    // behind.
    settings = {};
    SaveFile::Contents contents = SaveFile::ReadSmall(path, PlayerSettings::MAX_FILE_SIZE, "a settings file");
    std::string error = contents.error;
    if (contents.status == SaveFile::Status::Missing) {
        return FileState::Missing;
    }
    if (contents.status == SaveFile::Status::Read) {
        if (auto read = PlayerSettings::FromText(contents.text, error)) {
            settings = *read;
            return FileState::Used;
        }
    }
    const bool unreadable = contents.status == SaveFile::Status::Unreadable;
    Engine::Log::Warning("The settings " + path.string() + " were not used: " + error +
                         (unreadable ? "; the file is left as it is" : "") + "; the defaults are used.");
    return unreadable ? FileState::Unreadable : FileState::Broken;
}

struct CurrentSettings : Engine::SubsystemState {
    bool read = false;
    PlayerSettings settings;
};

} // namespace

std::optional<PlayerSettings> PlayerSettings::FromText(std::string_view text, std::string& error) {
    // Starts from the defaults: a key the file lacks keeps its default, and a key given twice
    // takes the later value.
    PlayerSettings settings;
    const bool read =
        SaveFile::ReadLinesAfterHeader(text, HEADER, error, [&](std::string_view line, int number) {
            std::string why;
            // Tested before the key is looked at, so a control character is refused even in a line
            // whose key is unknown.
            if (!Printable(line)) {
                why = "it holds a control character";
            } else if (ReadLine(line, settings, why)) {
                return true;
            }
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        });
    return read ? std::optional<PlayerSettings>(settings) : std::nullopt;
}

std::string PlayerSettings::ToText() const {
    std::string text = std::string(HEADER) + "\n";
    text += "MusicVolume " + VolumeText(musicVolume) + "\n";
    text += "EffectsVolume " + VolumeText(effectsVolume) + "\n";
    text += std::string("ReducedMotion ") + (reducedMotion ? "1" : "0") + "\n";
    // A name that FromText would refuse is left out, as it would make the whole file unusable. An
    // empty name needs no line.
    if (!lastName.empty() && Printable(lastName) && lastName.size() <= MAX_NAME_BYTES) {
        text += "LastName " + lastName + "\n";
    }
    return text;
}

PlayerSettings PlayerSettings::Read(const std::filesystem::path& path) {
    PlayerSettings settings;
    ReadFile(path, settings);
    return settings;
}

bool PlayerSettings::Write(const std::filesystem::path& path, const PlayerSettings& settings) {
    // Held until the method returns, so that no other saver holding this lock can come between the
    // check of the file and its replacement.
    SaveFile::Lock lock(path);
    if (!lock.Held()) {
        Engine::Log::Error("The settings could not be saved to " + path.string() + ": its lock " +
                           lock.LockPath().string() + " could not be taken (" + lock.Error().message() +
                           ").");
        return false;
    }
    // Read for its state alone. Its values are not merged, so the last window to save wins for
    // every setting.
    PlayerSettings onDisk;
    switch (ReadFile(path, onDisk)) {
    case FileState::Unreadable:
        Engine::Log::Error("The settings were not saved over " + path.string() + ", which can't be read.");
        return false;
    case FileState::Broken: {
        std::error_code ec;
        const std::filesystem::path aside = SaveFile::KeepAside(path, ec);
        if (aside.empty()) {
            Engine::Log::Error("The settings were not saved: " + path.string() +
                               " could not be moved aside (" + ec.message() + ").");
            return false;
        }
        Engine::Log::Warning("The settings file that could not be used is kept as " + aside.string() + ".");
        break;
    }
    case FileState::Used:
    case FileState::Missing:
        break;
    }
    std::filesystem::path temporary;
    std::error_code ec;
    switch (SaveFile::Replace(path, settings.ToText(), temporary, ec)) {
    case SaveFile::Replaced::Yes:
        return true;
    case SaveFile::Replaced::NotWritten:
        Engine::Log::Error("The settings could not be written to " + temporary.string() + " (" +
                           ec.message() + ").");
        return false;
    case SaveFile::Replaced::NotRenamed:
        Engine::Log::Error("The settings could not replace " + path.string() + " (" + ec.message() + ").");
        return false;
    }
    return false;
}

std::filesystem::path PlayerSettings::SharedPath() {
    return Engine::DataFolders::Persistent() / FILE_NAME;
}

PlayerSettings& PlayerSettings::Current() {
    CurrentSettings& current = Engine::Runtime::ExtensionOf<CurrentSettings>();
    if (!current.read) {
        // Set whatever Read finds, so a missing or broken file is not read and warned about again
        // at each call.
        current.read = true;
        current.settings = Read(SharedPath());
    }
    return current.settings;
}

bool PlayerSettings::Save() {
    // If nothing has asked for the settings yet, Current loads them here first, so the file's own
    // values are written back and not bare defaults.
    return Write(SharedPath(), Current());
}

bool PlayerSettings::ReducedMotion() {
    // Current keeps its state in the runtime, so without one it is not called and the answer is
    // false.
    return Engine::Runtime::HasCurrent() && Current().reducedMotion;
}

} // namespace Game
