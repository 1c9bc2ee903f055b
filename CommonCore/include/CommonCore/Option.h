#pragma once

#include "CommonCore/IFuncOptionMatcher.h"
#include "CommonCore/IOptionMatcher.h"
#include "CommonCore/NullTraits.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

namespace Common {

// A value that may be missing. The value is reached only by matching, with one branch for a present
// value and one for its absence. Small, copied on assignment, never changed after construction.
template <typename T> class Option {
public:
    static_assert(!std::is_reference_v<T>, "Option holds values; wrap a pointer for an object");

    static const Option NONE;

    // The option without value.
    constexpr Option() = default;

    // Whether the option holds a value is decided by T: a null pointer, or an empty std::optional,
    // gives NONE (see NullTraits); any other value is held, 0 and "" included.
    static constexpr Option Some(T value) {
        if (NullTraits<T>::IsNull(value)) {
            return Option();
        }
        return Option(std::move(value));
    }

    constexpr bool IsSome() const { return hasValue; }

    // Calls action with the value when there is one; nothing happens otherwise.
    template <typename F>
    requires std::invocable<F&, const T&> &&
        (!OptionMatcher<std::remove_cvref_t<F>, T>)void Match(F&& action) const {
        if (hasValue) {
            std::invoke(action, value);
        }
    }

    // A matcher object that its owner keeps: called in place, so what it records stays with it.
    void Match(IOptionMatcher<T>& matcher) const {
        if (hasValue) {
            matcher.OnSome(value);
        } else {
            matcher.OnNone();
        }
    }
    void Match(IOptionMatcher<T>&& matcher) const { Match(matcher); }

    // A value matcher, taken by value with its type fixed at compile time so the calls inline.
    template <typename TMatcher>
    requires OptionMatcher<TMatcher, T> &&
        (!std::derived_from<TMatcher, IOptionMatcher<T>>)void Match(TMatcher matcher) const {
        if (hasValue) {
            matcher.OnSome(value);
        } else {
            matcher.OnNone();
        }
    }

    template <typename TReturnType, typename TMatcher>
    requires FuncOptionMatcher<TMatcher, T, TReturnType> TReturnType MatchExplicit(TMatcher matcher)
    const {
        if (hasValue) {
            return matcher.OnSome(value);
        }
        return matcher.OnNone();
    }

    // Equal when both hold no value, or both hold equal values.
    bool Equals(const Option& other) const requires std::equality_comparable<T> {
        return hasValue == other.hasValue && value == other.value;
    }

    // An option of another type is never equal.
    template <typename U>
    requires(!std::same_as<U, T>) bool Equals(const Option<U>&) const { return false; }

    bool operator==(const Option& other) const requires std::equality_comparable<T> { return Equals(other); }

    std::size_t GetHashCode() const requires requires(const T& v) { std::hash<T>{}(v); }
    {
        const std::size_t valueHash = NullTraits<T>::IsNull(value) ? 0 : std::hash<T>{}(value);
        return valueHash ^ (hasValue ? 397u : 0u);
    }

private:
    constexpr explicit Option(T newValue) : hasValue(true), value(std::move(newValue)) {}

    bool hasValue = false;
    T value{};
};

template <typename T> const Option<T> Option<T>::NONE{};

} // namespace Common

template <typename T>
requires requires(const Common::Option<T>& option) {
    option.GetHashCode();
}
struct std::hash<Common::Option<T>> {
    std::size_t operator()(const Common::Option<T>& option) const { return option.GetHashCode(); }
};
