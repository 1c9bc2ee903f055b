#pragma once

#include <concepts>

namespace Common {

// A matcher that gives a result from either branch.
template <typename TWrappedType, typename TReturnType> class IFuncOptionMatcher {
public:
    virtual ~IFuncOptionMatcher() = default;
    virtual TReturnType OnSome(const TWrappedType& value) = 0;
    virtual TReturnType OnNone() = 0;
};

// The compile-time form of IFuncOptionMatcher, used by Option::MatchExplicit.
template <typename TMatcher, typename TWrappedType, typename TReturnType>
concept FuncOptionMatcher = requires(TMatcher& matcher, const TWrappedType& value) {
    { matcher.OnSome(value) } -> std::convertible_to<TReturnType>;
    { matcher.OnNone() } -> std::convertible_to<TReturnType>;
};

} // namespace Common
