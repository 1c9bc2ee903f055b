#pragma once

#include "Common.Components/Time/TimeReference.h"
#include "CommonCore/FrameworkError.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Common::Time {

// Raised when a time reference is asked for by a name the pool does not hold. The message is fixed;
// the name that was asked for is kept beside it.
class TimeReferenceNotFoundError : public FrameworkError {
public:
    explicit TimeReferenceNotFoundError(std::string_view requestedName)
        : FrameworkError("Can't find TimeReference named \"name\""), requestedName(requestedName) {}

    const std::string& RequestedName() const { return requestedName; }

private:
    std::string requestedName;
};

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
