#pragma once

#include <memory>
#include <optional>
#include <type_traits>

namespace Common {

// Which values of T count as "no value". Decided by the type, the same for every value of a T:
// pointers and std::optional can be empty, other types never are. A module with its own handle type
// (a weak handle to an engine object, say) specialises this so that a missing handle reads as empty.
template <typename T> struct NullTraits {
    static constexpr bool IsNull(const T& value) noexcept {
        if constexpr (std::is_pointer_v<T> || std::is_member_pointer_v<T> || std::is_null_pointer_v<T>) {
            return value == nullptr;
        } else {
            (void)value;
            return false;
        }
    }
};

template <typename U> struct NullTraits<std::optional<U>> {
    static constexpr bool IsNull(const std::optional<U>& value) noexcept { return !value.has_value(); }
};

template <typename U> struct NullTraits<std::shared_ptr<U>> {
    static bool IsNull(const std::shared_ptr<U>& value) noexcept { return value == nullptr; }
};

} // namespace Common
