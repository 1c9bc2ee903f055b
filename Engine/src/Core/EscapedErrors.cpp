/*
 * Rethrows a stored exception to recover its type and logs it once, adding the stack from the
 * throw only when a TracedError carries one.
 */
#include "Core/EscapedErrors.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/StackTrace.h"

namespace Engine {

void LogEscaped(std::exception_ptr error, std::string_view where) {
    std::string trace(where);
    try {
        // The pointer must hold an exception; rethrowing a null one is undefined.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        if (const auto* traced = dynamic_cast<const TracedError*>(&e);
            traced && !traced->ThrowTrace().Empty()) {
            trace += '\n';
            trace += traced->ThrowTrace().ToString();
        }
        Log::Exception(e.what(), trace);
    } catch (...) {
        Log::Exception("Unknown exception", trace);
    }
}

} // namespace Engine
