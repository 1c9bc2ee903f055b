#pragma once

#include "CommonCore/IdentifiableSet.h"
#include "CommonCore/SimpleList.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Common {

// A named way of making up the game: scene sets, loaded first, then single scenes, each in the order
// of the text.
class LoadProfile {
public:
    explicit LoadProfile(std::string id);

    void AddSceneSet(std::string sceneSetId);
    void AddScene(std::string scene);

    // Each throws ArgumentError for an index outside 0 .. count - 1.
    const std::string& GetSceneSetAt(int32_t index) const;
    const std::string& GetSceneAt(int32_t index) const;

    const std::string& Id() const { return set.Id(); }
    int32_t SetCount() const { return set.Count(); }
    int32_t SceneCount() const { return scenes ? scenes->Count() : 0; }

private:
    IdentifiableSet<std::string> set;              // the ids of the scene sets
    std::optional<SimpleList<std::string>> scenes; // made on the first AddScene
};

} // namespace Common
