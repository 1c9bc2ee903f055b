#pragma once

#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"

#include <string>
#include <string_view>

namespace Common {

// Checks for set-up faults. A failed check writes one error line to the engine's log and returns
// false; nothing is thrown, so the caller carries on (or skips what the check guards).
// The context names the object the check is about; it is kept for the reader, not printed.
class Assertion {
public:
    static constexpr std::string_view DEFAULT_MESSAGE = "AssertionError";

    static bool IsTrue(bool expression, const Engine::Object* context = nullptr) {
        return IsTrue(expression, DEFAULT_MESSAGE, context);
    }
    static bool IsTrue(bool expression, std::string_view message, const Engine::Object* context = nullptr) {
        (void)context;
        if (!expression) {
            Engine::Log::Error(message);
        }
        return expression;
    }

    // A plain object: missing when null.
    template <typename T>
    static bool NotNull(const T* reference, const Engine::Object* context = nullptr) {
        return IsTrue(reference != nullptr, DEFAULT_MESSAGE, context);
    }
    // An engine object held by weak handle: missing when null or destroyed.
    template <typename T>
    static bool NotNull(const Engine::Weak<T>& reference, const Engine::Object* context = nullptr) {
        return IsTrue(reference.IsAlive(), DEFAULT_MESSAGE, context);
    }
    // As above; a failed check logs the reference's name.
    template <typename T>
    static bool NotNull(const Engine::Weak<T>& reference, std::string_view name, const Engine::Object* context = nullptr) {
        return IsTrue(reference.IsAlive(), name, context);
    }
    template <typename T>
    static bool NotNull(const T* reference, std::string_view name, const Engine::Object* context = nullptr) {
        return IsTrue(reference != nullptr, name, context);
    }

    // A missing or empty text fails.
    static bool NotEmpty(std::string_view text, const Engine::Object* context = nullptr) {
        return IsTrue(!text.empty(), DEFAULT_MESSAGE, context);
    }
};

} // namespace Common
