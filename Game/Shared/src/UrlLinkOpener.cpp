/*
 * Opens a configured address in the browser, asserting at creation that it is not empty.
 */
#include "Game/Shared/UrlLinkOpener.h"

#include "CommonCore/Assertion.h"
#include "Engine/Core/Browser.h"

namespace Game {

void UrlLinkOpener::OnCreated() {
    Common::Assertion::NotEmpty(url, this);
}

void UrlLinkOpener::OpenUrl() {
    Engine::Browser::OpenUrl(url);
}

} // namespace Game
