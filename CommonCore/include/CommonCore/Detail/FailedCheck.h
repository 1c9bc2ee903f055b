#pragma once

#include "CommonCore/SourceLocation.h"
#include <string_view>

namespace Engine {
class Object;
}

namespace Common::Detail {

// Writes the error line of a failed set-up check: the message, and in the stack-trace part the
// check's source location and, when given, the object the check is about.
void LogFailedCheck(std::string_view message, const Engine::Object* context, const SourceLocation& where);

// Set-up faults log one "AssertionError" line to the engine's error log and carry on; nothing is
// thrown. Returns the condition so a caller can skip the work a failed check guards.
inline bool CheckOrLog(bool condition, SourceLocation where = SourceLocation::Current()) {
    if (!condition) {
        LogFailedCheck("AssertionError", nullptr, where);
    }
    return condition;
}

} // namespace Common::Detail
