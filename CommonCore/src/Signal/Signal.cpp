/*
 * Keeps a signal's name as the tail of a ready-made log line, so that reporting a lack of
 * listeners joins no strings.
 */
#include "CommonCore/Signal/Signal.h"

#include "Engine/Core/Log.h"

namespace Common::Signal {

namespace {
constexpr std::string_view NO_LISTENERS = "There are no listeners to the signal: ";
}

Signal::Signal(std::string_view name) : noListenersLine(std::string(NO_LISTENERS) + std::string(name)) {}

Signal::~Signal() = default;

// The view points into noListenersLine, so it must not outlive the signal.
std::string_view Signal::Name() const {
    return std::string_view(noListenersLine).substr(NO_LISTENERS.size());
}

void Signal::MakeParameters() {
    parameters = std::make_unique<ConcreteSignalParameters>();
}

void Signal::LogNoListeners() const {
    Engine::Log::Info(noListenersLine);
}

} // namespace Common::Signal
