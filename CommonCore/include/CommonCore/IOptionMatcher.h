#pragma once

namespace Common {

// A matcher object kept and reused by its owner; Option::Match calls one of the two.
template <typename T> class IOptionMatcher {
public:
    virtual ~IOptionMatcher() = default;
    virtual void OnSome(const T& value) = 0;
    virtual void OnNone() = 0;
};

// The compile-time form of IOptionMatcher: a small value type with the same two operations, passed
// by value so that the call inlines and nothing is made. It need not derive from the interface.
template <typename TMatcher, typename T>
concept OptionMatcher = requires(TMatcher& matcher, const T& value) {
    matcher.OnSome(value);
    matcher.OnNone();
};

} // namespace Common
