#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Common::Fsm {

// Hash of state names and event ids that also takes a string_view, so that looking a name up in a
// map keyed by std::string makes no temporary string (events are sent every frame by some actions).
struct NameHash {
    using is_transparent = void;

    std::size_t operator()(std::string_view name) const noexcept {
        return std::hash<std::string_view>{}(name);
    }
    std::size_t operator()(const std::string& name) const noexcept { return (*this)(std::string_view(name)); }
    std::size_t operator()(const char* name) const noexcept { return (*this)(std::string_view(name)); }
};

} // namespace Common::Fsm
