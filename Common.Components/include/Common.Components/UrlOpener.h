#pragma once

#include "Engine/Core/Browser.h"
#include "Engine/Core/Component.h"

#include <string>

namespace Common {

// Opens its address in the system's browser; bound to a UI button. The address goes through the
// engine's check, so only well-formed http and https addresses are opened.
class UrlOpener : public Engine::Component {
public:
    std::string url;

    // Nothing happens when the address is empty.
    void Open() {
        if (!url.empty()) {
            Engine::Browser::OpenUrl(url);
        }
    }
};

} // namespace Common
