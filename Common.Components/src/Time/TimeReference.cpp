#include "Common.Components/Time/TimeReference.h"

#include "Engine/Core/Time.h"

#include <utility>

namespace Common::Time {

TimeReference::TimeReference(std::string newName) : name(std::move(newName)) {}

float TimeReference::DeltaTime() const {
    return Engine::Time::DeltaTime() * timeScale;
}

const std::shared_ptr<TimeReference>& TimeReference::GetDefaultInstance() {
    // Deliberately never freed: it must outlive every timer, including those in static objects.
    static const auto* instance =
        new std::shared_ptr<TimeReference>(std::make_shared<TimeReference>("RootTimeline"));
    return *instance;
}

} // namespace Common::Time
