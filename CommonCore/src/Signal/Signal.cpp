#include "CommonCore/Signal/Signal.h"

#include "Engine/Core/Log.h"

namespace Common::Signal {

namespace {
constexpr std::string_view NO_LISTENERS = "There are no listeners to the signal: ";
}

Signal::Signal(std::string_view name) : noListenersLine(std::string(NO_LISTENERS) + std::string(name)) {}

Signal::~Signal() = default;

std::string_view Signal::Name() const {
    return std::string_view(noListenersLine).substr(NO_LISTENERS.size());
}

void Signal::ClearParameters() {
    if (!parameters) {
        parameters = std::make_unique<ConcreteSignalParameters>();
    }
    parameters->PushParameters();
}

void Signal::PopIfAny() {
    if (parameters && parameters->HasParameters()) {
        parameters->PopParameters();
    }
}

void Signal::Dispatch() {
    if (listenerList.Count() == 0) {
        Engine::Log::Info(noListenersLine);
    }
    const ISignalParameters* given = parameters.get();
    try {
        // Count read before every call: a listener added meanwhile runs in this same dispatch.
        for (int32_t i = 0; i < listenerList.Count(); ++i) {
            // A copy, since a listener may grow the list and move its storage.
            const SignalListener listener = listenerList[i];
            listener(given);
        }
    } catch (...) {
        PopIfAny();
        throw;
    }
    PopIfAny();
}

} // namespace Common::Signal
