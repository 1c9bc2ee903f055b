#pragma once

#include "Common.Components/SceneLoading/LoadProfile.h"
#include "Common.Components/SceneLoading/SceneSet.h"
#include "CommonCore/Delegate.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/TextAsset.h"

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Common::Xml {
class SimpleXmlNode;
}

namespace Common {

// Decides which scenes make up the running game. It reads scene sets and load profiles from an embedded
// text at creation and executes the configured profile: every scene of the profile is added to the open
// scenes (the scene holding this component stays open). The engine opens them after the request.
//
// The text:
//   <SceneLoadingSystem>
//       <SceneSet id="...">  <Scene name="..."/> ...  </SceneSet>
//       <LoadProfile id="...">  <SceneSet id="..."/> ...  <Scene name="..."/> ...  </LoadProfile>
//   </SceneLoadingSystem>
// Sets and profiles may come in any order; a profile's sets are looked up when it is executed. A later
// definition with an id already used replaces the earlier one.
class SceneLoadingSystem : public Engine::Component {
public:
    static constexpr std::string_view LOAD_PROFILE = "LoadProfile";
    static constexpr std::string_view SCENE_SET = "SceneSet";
    static constexpr std::string_view SCENE = "Scene";
    static constexpr std::string_view ID = "id";
    static constexpr std::string_view NAME = "name";

    using ActionAfterLoading = Delegate<void()>;

    // Requests every scene of the profile: its sets' scenes, then its own, then calls the action (which
    // may be empty). An unknown profile loads nothing; a profile naming an unknown set stops at that set,
    // keeping the requests already made. Neither calls the action.
    void Load(std::string_view loadProfileId, ActionAfterLoading actionAfterLoading = nullptr);

    bool ShowLoadingTime() const { return showLoadingTime; }
    void SetShowLoadingTime(bool value) { showLoadingTime = value; }

    // What the text defined; nullptr for an id it did not define.
    const LoadProfile* FindProfile(std::string_view id) const;
    const SceneSet* FindSceneSet(std::string_view id) const;
    // The ids of the profiles the text defined, in id order.
    std::vector<std::string> ProfileIds() const;

    // Configuration.
    std::optional<Engine::TextAsset> configXml; // the load-profile text
    std::string loadProfileToExecute;           // executed at creation; empty: none
    bool showLoadingTime = false;               // log the time since the load began after each request

protected:
    void OnCreated() override;

private:
    void Parse();
    void ParseLoadProfile(const Xml::SimpleXmlNode& node);
    void ParseSceneSet(const Xml::SimpleXmlNode& node);
    bool LoadSceneSet(std::string_view loadProfileId, const std::string& sceneSetId);
    void LoadScene(const std::string& sceneName);
    static void LoadSceneAdditively(const std::string& sceneName);

    std::map<std::string, LoadProfile, std::less<>> profileMap;
    std::map<std::string, SceneSet, std::less<>> sceneSetMap;
    // Elapsed time is measured on the steady clock: a change of the wall clock can't make it negative.
    std::chrono::steady_clock::time_point startTime;
};

} // namespace Common
