#pragma once

#include "Engine/Core/DataFolders.h"
#include "Game/Shared/PlayedGames.h"

#include <filesystem>

// The play benchmarks run in a save folder of their own where both games have been played, so that no
// first-play hint stands over the title and the world's input, and the user's own folder is left alone.
inline void UsePlayedSaveFolder() {
    Engine::DataFolders::SetPersistent(std::filesystem::temp_directory_path() / "lugaw-bench-save");
    Game::PlayedGames::MarkPlayed("Porridge");
    Game::PlayedGames::MarkPlayed("Voter");
}
