/*
 * Reports a failed check as one error entry in the engine's log, tracing where it happened.
 */
#include "CommonCore/Assertion.h"

#include "Engine/Core/Log.h"

#include <string>

namespace Common::Detail {

void LogFailedCheck(std::string_view message, const Engine::Object* context, const SourceLocation& where) {
    std::string trace = "at ";
    trace += where.FileName();
    trace += ':';
    trace += std::to_string(where.Line());
    trace += " (";
    trace += where.FunctionName();
    trace += ')';
    // A null context leaves the trace at its location, such as "at a.cpp:12 (Run)"; otherwise the
    // object's description follows on a new line.
    if (context != nullptr) {
        trace += '\n';
        trace += context->Describe();
    }
    Engine::Log::Write(Engine::LogType::Error, message, trace);
}

} // namespace Common::Detail
