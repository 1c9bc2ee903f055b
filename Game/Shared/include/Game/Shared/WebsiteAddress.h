#pragma once

#include <string>
#include <string_view>

namespace Game::WebsiteAddress {

// The game variable that holds the address of the game's web site; empty (as shipped) when there is none.
inline constexpr std::string_view VARIABLE = "WebsiteAddress";

// The address that the web-site links open, or empty when no link is shown: no address configured,
// ShowWebsiteButton false (a kiosk), no game variables in this run, or an address that is not an https
// address the browser's check accepts (logged as an error that names the variable).
std::string Configured();

// The host of an address, for a link's caption: "https://lugaw.example:8443/play" gives "lugaw.example".
std::string Host(std::string_view address);

} // namespace Game::WebsiteAddress
