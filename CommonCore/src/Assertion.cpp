#include "CommonCore/Assertion.h"

#include "Engine/Core/Log.h"

#include <string>

namespace Common::Detail {

void LogFailedCheck(std::string_view message, const Engine::Object* context,
                    const Engine::Compat::SourceLocation& where) {
    std::string trace = "at ";
    trace += where.file_name();
    trace += ':';
    trace += std::to_string(where.line());
    trace += " (";
    trace += where.function_name();
    trace += ')';
    if (context != nullptr) {
        trace += '\n';
        trace += context->Describe();
    }
    Engine::Log::Write(Engine::LogType::Error, message, trace);
}

} // namespace Common::Detail
