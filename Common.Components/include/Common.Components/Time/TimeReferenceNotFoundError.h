#pragma once

#include "CommonCore/FrameworkError.h"

#include <string>
#include <string_view>

namespace Common::Time {

// Raised when a time reference is asked for by a name the pool does not hold. The message is fixed;
// the name that was asked for is kept beside it.
class TimeReferenceNotFoundError : public FrameworkError {
public:
    explicit TimeReferenceNotFoundError(std::string_view newRequestedName)
        : FrameworkError("Can't find TimeReference named \"name\""), requestedName(newRequestedName) {}

    const std::string& RequestedName() const { return requestedName; }

private:
    std::string requestedName;
};

} // namespace Common::Time
