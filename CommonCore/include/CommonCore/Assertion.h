#pragma once

#include "CommonCore/Detail/FailedCheck.h"
#include "Engine/Core/Object.h"

#include <string>
#include <string_view>

namespace Common {

// Checks for set-up faults. A failed check writes one error line to the engine's log and returns
// false; nothing is thrown, so the caller carries on (or skips what the check guards). The line's
// message is the check's own; its stack-trace part says where: the failing check's source location
// and the context, the object the check is about.
class Assertion {
public:
    static constexpr std::string_view DEFAULT_MESSAGE = "AssertionError";

    static bool IsTrue(bool expression, const Engine::Object* context = nullptr,
                       Engine::Compat::SourceLocation where = Engine::Compat::SourceLocation::current()) {
        return IsTrue(expression, DEFAULT_MESSAGE, context, where);
    }
    static bool IsTrue(bool expression, std::string_view message, const Engine::Object* context = nullptr,
                       Engine::Compat::SourceLocation where = Engine::Compat::SourceLocation::current()) {
        if (!expression) {
            Detail::LogFailedCheck(message, context, where);
        }
        return expression;
    }

    // A plain object: missing when null.
    template <typename T>
    static bool NotNull(const T* reference, const Engine::Object* context = nullptr,
                        Engine::Compat::SourceLocation where = Engine::Compat::SourceLocation::current()) {
        return IsTrue(reference != nullptr, DEFAULT_MESSAGE, context, where);
    }
    // An engine object held by weak handle: missing when null or destroyed.
    template <typename T>
    static bool NotNull(const Engine::Weak<T>& reference, const Engine::Object* context = nullptr,
                        Engine::Compat::SourceLocation where = Engine::Compat::SourceLocation::current()) {
        return IsTrue(reference.IsAlive(), DEFAULT_MESSAGE, context, where);
    }
    // As above; a failed check logs the reference's name.
    template <typename T>
    static bool NotNull(const Engine::Weak<T>& reference, std::string_view name,
                        const Engine::Object* context = nullptr,
                        Engine::Compat::SourceLocation where = Engine::Compat::SourceLocation::current()) {
        return IsTrue(reference.IsAlive(), name, context, where);
    }
    template <typename T>
    static bool NotNull(const T* reference, std::string_view name, const Engine::Object* context = nullptr,
                        Engine::Compat::SourceLocation where = Engine::Compat::SourceLocation::current()) {
        return IsTrue(reference != nullptr, name, context, where);
    }

    // A missing or empty text fails.
    static bool NotEmpty(std::string_view text, const Engine::Object* context = nullptr,
                         Engine::Compat::SourceLocation where = Engine::Compat::SourceLocation::current()) {
        return IsTrue(!text.empty(), DEFAULT_MESSAGE, context, where);
    }
};

} // namespace Common
