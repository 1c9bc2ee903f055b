#pragma once

#include "Common.Components/Time/TimeReference.h"
#include "Common.Components/Time/TimeReferencePool.h"

#include <memory>
#include <string_view>

namespace Common::Fsm::Action {

// How an action's constructor picks the time reference that its time runs on.
class ActionTimeReference {
public:
    // "RootTimeline", scale 1.
    static std::shared_ptr<Time::TimeReference> Default() {
        return Time::TimeReferencePool::GetInstance().GetDefault();
    }
    // The pool's reference of that name; throws the pool's TimeReferenceNotFoundError when it has none.
    static std::shared_ptr<Time::TimeReference> Named(std::string_view name) {
        return Time::TimeReferencePool::GetInstance().Get(name);
    }
    // As Named, with the default reference for an empty name.
    static std::shared_ptr<Time::TimeReference> NamedOrDefault(std::string_view name) {
        return name.empty() ? Default() : Named(name);
    }
};

} // namespace Common::Fsm::Action
