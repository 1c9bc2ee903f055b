#pragma once

#include "CommonCore/Signal/Signal.h"

namespace Common::Signal {

// One signal registration, remembered so that it can be undone.
class SignalListenerPair {
public:
    SignalListenerPair(Signal& newSignal, Signal::SignalListener newListener)
        : signal(&newSignal), listener(newListener) {}

    void AddListener() const { signal->AddListener(listener); }
    void RemoveListener() const { signal->RemoveListener(listener); }

    Signal& GetSignal() const { return *signal; }
    Signal::SignalListener Listener() const { return listener; }

private:
    Signal* signal;
    Signal::SignalListener listener;
};

} // namespace Common::Signal
