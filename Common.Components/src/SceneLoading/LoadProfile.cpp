/*
 * Gathers under one profile id the ids of scene sets and the names of single scenes, to be read
 * back by index.
 */
#include "Common.Components/SceneLoading/LoadProfile.h"

#include "CommonCore/ArgumentError.h"

#include <utility>

namespace Common {

LoadProfile::LoadProfile(std::string id) : set(std::move(id)) {}

void LoadProfile::AddSceneSet(std::string sceneSetId) {
    set.Add(std::move(sceneSetId));
}

void LoadProfile::AddScene(std::string scene) {
    // The list is made with the first scene, so a profile of sets alone has none.
    if (!scenes) {
        scenes.emplace();
    }
    scenes->Add(std::move(scene));
}

const std::string& LoadProfile::GetSceneSetAt(int32_t index) const {
    return set.GetAt(index);
}

const std::string& LoadProfile::GetSceneAt(int32_t index) const {
    // Guards the dereference below; with 2 scenes, indices 0 and 1 pass and 2 throws.
    if (index < 0 || index >= SceneCount()) {
        throw ArgumentError("Index " + std::to_string(index) + " is out of range of the " +
                            std::to_string(SceneCount()) + " scenes of the load profile \"" + Id() + "\".");
    }
    return (*scenes)[index];
}

} // namespace Common
