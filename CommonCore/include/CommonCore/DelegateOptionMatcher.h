#pragma once

#include "CommonCore/Delegate.h"
#include "CommonCore/IOptionMatcher.h"

namespace Common {

// A matcher made once from two delegates and kept; the none-processor may be left empty, and then
// an option without value is ignored.
template <typename T> class DelegateOptionMatcher final : public IOptionMatcher<T> {
public:
    using SomeProcessor = Delegate<void(const T&)>;
    using NoneProcessor = Delegate<void()>;

    explicit DelegateOptionMatcher(SomeProcessor newSomeProcessor, NoneProcessor newNoneProcessor = nullptr)
        : someProcessor(newSomeProcessor), noneProcessor(newNoneProcessor) {}

    void OnSome(const T& value) override { someProcessor(value); }

    void OnNone() override {
        if (noneProcessor) {
            noneProcessor();
        }
    }

private:
    SomeProcessor someProcessor;
    NoneProcessor noneProcessor;
};

} // namespace Common
