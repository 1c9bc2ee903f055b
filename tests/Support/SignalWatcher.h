#pragma once

#include "CommonCore/Registrations.h"
#include "CommonCore/Signal/Signal.h"
#include "CommonCore/Signal/TypedSignal.h"

#include <functional>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// Records every dispatch of the signals it watches, in order, so that a test states exactly what
// fired. Each entry is the watch's label, followed by "(detail)" when the watch describes what it
// received. Its listeners go away with it.
class SignalWatcher {
public:
    using Describe = std::function<std::string(const Common::Signal::ISignalParameters*)>;

    void Watch(Common::Signal::Signal& signal, std::string label, Describe describe = {}) {
        Probe& probe = MakeProbe(std::move(label));
        probe.describe = std::move(describe);
        registrations.Add(signal, Common::Signal::Signal::SignalListener::Bind<&Probe::OnSignal>(&probe));
    }

    // A payload that can be streamed is recorded as "label(value)".
    template <typename T> void Watch(Common::Signal::TypedSignal<T>& signal, std::string label) {
        Probe& probe = MakeProbe(std::move(label));
        registrations.Add(
            signal,
            Common::Signal::TypedSignal<T>::SignalListener::template Bind<&Probe::template OnTyped<T>>(
                &probe));
    }

    const std::vector<std::string>& Fired() const { return fired; }
    void Clear() { fired.clear(); }

private:
    struct Probe {
        SignalWatcher* owner;
        std::string label;
        Describe describe;

        void OnSignal(const Common::Signal::ISignalParameters* parameters) {
            owner->fired.push_back(describe ? label + "(" + describe(parameters) + ")" : label);
        }

        template <typename T> void OnTyped(const T& value) {
            if constexpr (requires(std::ostream & out) { out << value; }) {
                std::ostringstream text;
                text << value;
                owner->fired.push_back(label + "(" + text.str() + ")");
            } else {
                owner->fired.push_back(label);
            }
        }
    };

    Probe& MakeProbe(std::string label) {
        probes.push_back(std::make_unique<Probe>(Probe{this, std::move(label), {}}));
        return *probes.back();
    }

    std::vector<std::string> fired;
    std::vector<std::unique_ptr<Probe>> probes;
    // Declared last so that it is undone before the probes it points at go.
    Common::Registrations registrations;
};
