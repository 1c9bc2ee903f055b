#pragma once

#include "CommonCore/IdentifiableSet.h"

#include <string>
#include <utility>

namespace Common {

// A named list of scene names, loaded together as part of a load profile.
class SceneSet : public IdentifiableSet<std::string> {
public:
    explicit SceneSet(std::string newId) : IdentifiableSet(std::move(newId)) {}
};

} // namespace Common
