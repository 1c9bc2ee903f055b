/*
 * Reads the web-site address from the game variables and extracts the host from an address. An
 * empty result means there is no link to show, whether the button is switched off, the variable is
 * empty or the address is rejected.
 */
#include "Game/Shared/WebsiteAddress.h"

#include "Common.Components/GameVariables/GameVariablesQuery.h"
#include "Engine/Core/Browser.h"
#include "Engine/Core/Log.h"

#include <algorithm>

namespace Game::WebsiteAddress {

namespace {

constexpr std::string_view HTTPS = "https://";

bool StartsWithHttps(std::string_view address) {
    if (address.size() < HTTPS.size()) {
        return false;
    }
    for (size_t i = 0; i < HTTPS.size(); ++i) {
        const char c = address[i];
        // Folds ASCII capitals only, so the scheme matches in any case.
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != HTTPS[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string Configured() {
    using Common::GameVariablesQuery;
    // The provider is checked first, so no variable is queried without one.
    if (!GameVariablesQuery::GET_STRING_GAME_VARIABLE.HasProvider() ||
        !GameVariablesQuery::GetBool("ShowWebsiteButton")) {
        return {};
    }
    std::string address = GameVariablesQuery::Get(std::string(VARIABLE));
    if (address.empty()) {
        return {};
    }
    // Only https: the page the player is sent to is not one that anybody on the way can change.
    if (!StartsWithHttps(address) || !Engine::Browser::IsOpenable(address)) {
        Engine::Log::Error("The game variable " + std::string(VARIABLE) +
                           " is not a well-formed https address: no web-site link is shown.");
        return {};
    }
    return address;
}

std::string Host(std::string_view address) {
    // Without "://", find gives npos, which min clamps to the size: the host comes out empty.
    std::string_view rest = address.substr(std::min(address.find("://"), address.size()));
    if (rest.size() >= 3) {
        rest.remove_prefix(3);
    }
    // Cut the path first, so that an '@' or ':' in it is not taken for part of the authority:
    // "user@host:80/x" gives "host".
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (const size_t at = rest.rfind('@'); at != std::string_view::npos) {
        rest.remove_prefix(at + 1);
    }
    if (!rest.empty() && rest.front() == '[') {
        // A bracketed IPv6 host contains colons itself; without a closing bracket, npos + 1 wraps
        // to 0 and the host is empty.
        return std::string(rest.substr(0, rest.find(']') + 1));
    }
    return std::string(rest.substr(0, rest.find(':')));
}

} // namespace Game::WebsiteAddress
