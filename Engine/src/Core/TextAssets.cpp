#include "Engine/Core/TextAssets.h"

#include <map>
#include <mutex>
#include <string>

namespace Engine {

namespace {

struct Registry {
    std::mutex mutex;
    // Keys are owned so that a name made on the fly can be registered; texts are not copied.
    std::map<std::string, std::string_view, std::less<>> texts;
};

// Made on first use: registrations run during static initialisation, in no fixed order.
Registry& State() {
    static Registry registry;
    return registry;
}

} // namespace

void TextAssets::Register(std::string_view name, std::string_view text) {
    Registry& registry = State();
    std::lock_guard lock(registry.mutex);
    auto found = registry.texts.find(name);
    if (found != registry.texts.end()) {
        found->second = text;
    } else {
        registry.texts.emplace(std::string(name), text);
    }
}

std::optional<TextAsset> TextAssets::Find(std::string_view name) {
    Registry& registry = State();
    std::lock_guard lock(registry.mutex);
    auto found = registry.texts.find(name);
    if (found == registry.texts.end()) {
        return std::nullopt;
    }
    return TextAsset{found->first, found->second};
}

} // namespace Engine
