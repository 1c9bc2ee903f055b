#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Engine {

// Opens web addresses in the system's browser.
//
// An address comes from outside the program's own code (scene settings, data files), so it is
// checked before anything is started: only http and https addresses made of the characters that an
// address may hold are opened; anything else is refused and logged as an error. The browser is
// started through xdg-open without a shell, with the address as its one argument.
class Browser {
public:
    // Starts the browser on an address that has passed the check; returns false when it could not.
    using Launcher = bool (*)(void* context, std::string_view url);

    // True when the address was handed to the launcher and the launcher reported success.
    static bool OpenUrl(std::string_view url);

    // Whether OpenUrl would hand the address on: "http://" or "https://" (any case) followed by a
    // host that is not empty (after an optional user part, before an optional port of digits), at
    // most MAX_LENGTH characters, each an unreserved, reserved or percent character of a URI.
    static bool IsOpenable(std::string_view url);
    static constexpr size_t MAX_LENGTH = 2048;
    static constexpr int64_t LAUNCH_INTERVAL_MILLISECONDS = 1000;

    // Replaces how addresses are opened (tests put a recorder here so that no browser starts);
    // nullptr restores the system's launcher.
    static void SetLauncher(Launcher launcher, void* context = nullptr);

    // Logs the address instead of opening it: for runs without a window, which nobody watches.
    static bool LogInstead(void* context, std::string_view url);

    // The system's launcher: xdg-open started by posix_spawnp, its standard input from /dev/null,
    // reaped by a detached thread so that no zombie is left behind. In the browser build, window.open.
    // One launch at a time: while one runs, and for LAUNCH_INTERVAL_MILLISECONDS after it started, an
    // address is not opened again (logged, and true: it is the same tap again).
    static bool LaunchWithXdgOpen(void* context, std::string_view url);
};

} // namespace Engine
