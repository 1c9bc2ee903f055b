#pragma once

#include "Common.Components/Time/TimeReference.h"
#include "Common.Components/Time/TimeReferenceNotFoundError.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Common::Time {

// The single store of named time references. Timers share the references they get from it, so one the
// pool forgets (Reset, or Add of the same name) stays valid for every timer that holds it.
class TimeReferencePool {
public:
    // Made on first use and never destroyed.
    static TimeReferencePool& GetInstance();

    TimeReferencePool(const TimeReferencePool&) = delete;
    TimeReferencePool& operator=(const TimeReferencePool&) = delete;

    // A new reference of scale 1, replacing any stored under the same name.
    std::shared_ptr<TimeReference> Add(std::string_view name);
    // Throws TimeReferenceNotFoundError when no reference has that name.
    std::shared_ptr<TimeReference> Get(std::string_view name) const;
    const std::shared_ptr<TimeReference>& GetDefault() const { return TimeReference::GetDefaultInstance(); }
    // Forgets every named reference; the default one is not stored here and is not affected.
    void Reset() { instanceMap.clear(); }

private:
    TimeReferencePool() = default;

    std::map<std::string, std::shared_ptr<TimeReference>, std::less<>> instanceMap;
};

} // namespace Common::Time
