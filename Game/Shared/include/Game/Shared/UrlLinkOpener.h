#pragma once

#include "Engine/Core/Component.h"

#include <string>

namespace Game {

// A button's component that opens its web address in the system's browser.
class UrlLinkOpener : public Engine::Component {
public:
    // Set by the scene builder.
    std::string url;

    // Bound to a button. Only http and https addresses are opened; anything else is logged.
    void OpenUrl();

protected:
    void OnCreated() override;
};

} // namespace Game
