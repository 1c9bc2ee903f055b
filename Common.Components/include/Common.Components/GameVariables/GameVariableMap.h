#pragma once

#include "Common.Components/GameVariables/GameVariable.h"
#include "CommonCore/CantBeNullException.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace Common {

// Game variables of one type by key, each made on first request and then kept with its value.
template <typename T> class GameVariableMap {
public:
    using InstanceCreator = std::function<std::unique_ptr<GameVariable<T>>(const std::string& key)>;

    // Throws CantBeNullException ("instanceCreator can't be null") for an empty creator.
    explicit GameVariableMap(InstanceCreator creator) : instanceCreator(std::move(creator)) {
        if (!instanceCreator) {
            throw CantBeNullException("instanceCreator");
        }
    }

    // Throws CantBeNullException when the creator makes no variable for the key.
    const T& GetValue(const std::string& key) {
        auto found = map.find(key);
        if (found == map.end()) {
            std::unique_ptr<GameVariable<T>> made = instanceCreator(key);
            if (!made) {
                throw CantBeNullException("The game variable made for \"" + key + "\"");
            }
            found = map.emplace(key, std::move(made)).first;
        }
        return found->second->Value();
    }

private:
    InstanceCreator instanceCreator;
    std::map<std::string, std::unique_ptr<GameVariable<T>>, std::less<>> map;
};

} // namespace Common
