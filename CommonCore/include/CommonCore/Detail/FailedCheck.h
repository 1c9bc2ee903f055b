#pragma once

#include "Engine/Core/Log.h"

namespace Common::Detail {

// Set-up faults log one "AssertionError" line to the engine's error log and carry on; nothing is
// thrown. Returns the condition so a caller can skip the work a failed check guards.
inline bool CheckOrLog(bool condition) {
    if (!condition) {
        Engine::Log::Error("AssertionError");
    }
    return condition;
}

} // namespace Common::Detail
