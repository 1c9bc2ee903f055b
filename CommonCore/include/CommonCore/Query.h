#pragma once

#include "CommonCore/Delegate.h"
#include "CommonCore/Detail/FailedCheck.h"
#include "CommonCore/FrameworkError.h"

namespace Common {

// The request type of queries that are always executed without a request.
using AnyObject = const void*;

// A request/response channel with at most one provider: one component answers, any other asks.
template <typename TRequest, typename TResult> class Query {
public:
    using Provider = Delegate<TResult(const TRequest&)>;

    Query() = default;
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // A second provider is a set-up fault: logged, and the new one replaces the old one.
    void RegisterProvider(Provider newProvider) {
        Detail::CheckOrLog(!provider);
        provider = newProvider;
    }

    // Throws a FrameworkError "Provider was not specified yet" when there is no provider.
    TResult Execute(const TRequest& request) const {
        if (!provider) {
            throw FrameworkError("Provider was not specified yet");
        }
        return provider(request);
    }

    // With the default request (null, zero, false, empty).
    TResult Execute() const { return Execute(TRequest{}); }

    void ClearProvider() { provider = nullptr; }

    // Forgets the provider only if it is this one, so a provider that went away cannot clear its
    // successor.
    void RemoveProvider(Provider oldProvider) {
        if (provider == oldProvider) {
            provider = nullptr;
        }
    }

    bool HasProvider() const { return static_cast<bool>(provider); }

private:
    Provider provider;
};

} // namespace Common
