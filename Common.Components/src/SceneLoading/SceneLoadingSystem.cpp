/*
 * Reads load profiles and scene sets from an XML text and loads the scenes of a profile on top of
 * those already present. Parse fills two maps keyed by id, and Load looks up the sets of a profile
 * only when it runs, so a set may stand after the profile that names it. Scenes of the sets are
 * loaded first, then the profile's own scenes, and the caller's action runs last.
 */
#include "Common.Components/SceneLoading/SceneLoadingSystem.h"

#include "CommonCore/Assertion.h"
#include "CommonCore/Utf8Check.h"
#include "CommonCore/Xml/SimpleXmlNode.h"
#include "CommonCore/Xml/SimpleXmlReader.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Runtime.h"

#include <charconv>
#include <utility>

namespace Common {

namespace {

constexpr std::string_view SCENE_LOADING_SYSTEM = "SceneLoadingSystem";

// Seconds in the general format with at most 15 significant digits.
std::string FormatSeconds(double seconds) {
    char buffer[64];
    // to_chars writes no terminating zero, so the string is built from the range up to end. The
    // general format drops trailing zeros: 1.5 gives "1.5".
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::general, 15);
    if (error != std::errc()) {
        return "?";
    }
    return std::string(buffer, end);
}

} // namespace

void SceneLoadingSystem::OnCreated() {
    Assertion::IsTrue(configXml.has_value(), this);
    // Must come before Load, which looks only in the maps filled here. If parsing throws, the
    // exception leaves this method and no load starts.
    Parse();
    if (!loadProfileToExecute.empty()) {
        Load(loadProfileToExecute, nullptr);
    }
}

void SceneLoadingSystem::Parse() {
    if (!configXml) {
        Engine::Log::Error("configXml can't be null");
        return;
    }
    try {
        const auto root = Xml::SimpleXmlReader::Read(configXml->text);
        const Xml::SimpleXmlNode& definitions = root->FindFirstNodeInChildren(SCENE_LOADING_SYSTEM);
        // Children with any other tag are passed over without a message.
        for (const auto& child : definitions.Children()) {
            if (child->tagName == LOAD_PROFILE) {
                ParseLoadProfile(*child);
            } else if (child->tagName == SCENE_SET) {
                ParseSceneSet(*child);
            }
        }
    } catch (...) {
        // Name the text; the error itself says what is wrong in it.
        Engine::Log::Error("Load profiles from text asset \"" + std::string(configXml->name) +
                           "\" have problems; the profiles and scene sets read so far are kept:");
        // Said first, as what follows may only come from it.
        if (const std::string message = NotUtf8Message(configXml->text); !message.empty()) {
            Engine::Log::Error(message);
        }
        // Passed on after logging, so that the caller learns of the failure too. Each profile or
        // set enters its map only once it is fully read, so none is kept half done.
        throw;
    }
}

void SceneLoadingSystem::ParseLoadProfile(const Xml::SimpleXmlNode& node) {
    std::string profileId = node.GetAttribute(ID);
    LoadProfile profile(profileId);
    for (const auto& child : node.Children()) {
        // Sets and single scenes are recorded separately, so a scene written before a set in the
        // text is still loaded after it.
        if (child->tagName == SCENE_SET) {
            profile.AddSceneSet(child->GetAttribute(ID));
        } else if (child->tagName == SCENE) {
            profile.AddScene(child->GetAttribute(NAME));
        }
    }
    // A repeated id replaces the earlier profile. The id is moved from only here, after the
    // profile has been built with it.
    profileMap.insert_or_assign(std::move(profileId), std::move(profile));
}

void SceneLoadingSystem::ParseSceneSet(const Xml::SimpleXmlNode& node) {
    std::string setId = node.GetAttribute(ID);
    SceneSet set(setId);
    for (const auto& child : node.Children()) {
        if (child->tagName == SCENE) {
            set.Add(child->GetAttribute(NAME));
        }
    }
    // As with profiles, a repeated id replaces the earlier set and does not add to it.
    sceneSetMap.insert_or_assign(std::move(setId), std::move(set));
}

void SceneLoadingSystem::Load(std::string_view loadProfileId, ActionAfterLoading actionAfterLoading) {
    auto found = profileMap.find(loadProfileId);
    if (!Assertion::IsTrue(found != profileMap.end(), this)) {
        Engine::Log::Error("Can't find load profile \"" + std::string(loadProfileId) +
                           "\"; nothing is loaded.");
        return;
    }
    const LoadProfile& profile = found->second;
    // Set once per load, so the logged times add up: two scenes that take 0.5 and 0.7 seconds are
    // reported at about 0.5 and 1.2.
    startTime = std::chrono::steady_clock::now();
    for (int32_t i = 0; i < profile.SetCount(); ++i) {
        // An unknown set ends the load: scenes loaded before it stay, the remaining ones are
        // skipped and the action is not called.
        if (!LoadSceneSet(loadProfileId, profile.GetSceneSetAt(i))) {
            return;
        }
    }
    for (int32_t i = 0; i < profile.SceneCount(); ++i) {
        LoadScene(profile.GetSceneAt(i));
    }
    // The action is optional; OnCreated passes none.
    if (actionAfterLoading) {
        actionAfterLoading();
    }
}

bool SceneLoadingSystem::LoadSceneSet(std::string_view loadProfileId, const std::string& sceneSetId) {
    auto found = sceneSetMap.find(sceneSetId);
    if (!Assertion::IsTrue(found != sceneSetMap.end(), this)) {
        Engine::Log::Error("Can't find scene set \"" + sceneSetId + "\" of load profile \"" +
                           std::string(loadProfileId) + "\"; the load stops here.");
        return false;
    }
    const SceneSet& set = found->second;
    for (int32_t i = 0; i < set.Count(); ++i) {
        LoadScene(set.GetAt(i));
    }
    return true;
}

void SceneLoadingSystem::LoadScene(const std::string& sceneName) {
    LoadSceneAdditively(sceneName);
    if (showLoadingTime) {
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - startTime;
        Engine::Log::Info(sceneName + " - Time since load start: " + FormatSeconds(elapsed.count()) +
                          " seconds");
    }
}

void SceneLoadingSystem::LoadSceneAdditively(const std::string& sceneName) {
    // Additive mode keeps the scenes already loaded; otherwise each scene of a profile would
    // replace the one before it.
    Engine::Runtime::Current().LoadScene(sceneName, Engine::SceneLoadMode::Additive);
}

const LoadProfile* SceneLoadingSystem::FindProfile(std::string_view wantedId) const {
    auto found = profileMap.find(wantedId);
    // The pointer leads into the map, which keeps ownership; an unknown id gives null and, unlike
    // in Load, no error is logged.
    return found == profileMap.end() ? nullptr : &found->second;
}

const SceneSet* SceneLoadingSystem::FindSceneSet(std::string_view wantedId) const {
    auto found = sceneSetMap.find(wantedId);
    return found == sceneSetMap.end() ? nullptr : &found->second;
}

std::vector<std::string> SceneLoadingSystem::ProfileIds() const {
    std::vector<std::string> ids;
    for (const auto& [profileId, profile] : profileMap) {
        ids.push_back(profileId);
    }
    return ids;
}

} // namespace Common
