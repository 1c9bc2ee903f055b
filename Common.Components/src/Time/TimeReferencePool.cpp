#include "Common.Components/Time/TimeReferencePool.h"

namespace Common::Time {

TimeReferencePool& TimeReferencePool::GetInstance() {
    // Deliberately never freed, like the default reference: references handed out must stay reachable
    // for as long as anything may ask for them.
    static auto* instance = new TimeReferencePool();
    return *instance;
}

std::shared_ptr<TimeReference> TimeReferencePool::Add(std::string_view name) {
    auto reference = std::make_shared<TimeReference>(std::string(name));
    // Assigning replaces an earlier entry; timers holding that one keep it alive.
    instanceMap.insert_or_assign(std::string(name), reference);
    return reference;
}

std::shared_ptr<TimeReference> TimeReferencePool::Get(std::string_view name) const {
    auto found = instanceMap.find(name);
    if (found == instanceMap.end()) {
        throw TimeReferenceNotFoundError(name);
    }
    return found->second;
}

} // namespace Common::Time
