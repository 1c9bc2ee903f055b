#pragma once

#include <utility>

namespace Common {

// The simpler optional value: made from a value it always has one, even a null pointer.
template <typename T> class Maybe {
public:
    constexpr Maybe() = default;
    constexpr explicit Maybe(T newValue) : hasValue(true), value(std::move(newValue)) {}

    static constexpr Maybe Nothing() { return Maybe(); }

    constexpr bool HasValue() const { return hasValue; }
    // The default of T when there is no value.
    constexpr const T& Value() const { return value; }

private:
    bool hasValue = false;
    T value{};
};

} // namespace Common
