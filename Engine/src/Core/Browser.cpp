#include "Engine/Core/Browser.h"

#include "Engine/Core/Runtime.h"

#include "Engine/Core/Log.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;
#endif

namespace Engine {

namespace {

// What opening an address does, for the current runtime: its platform or its program chooses.
struct LauncherSetting : SubsystemState {
    static constexpr Subsystem SLOT = Subsystem::Browser;
    Browser::Launcher launch = &Browser::LaunchWithXdgOpen;
    void* context = nullptr;
    // One launch of the system's browser at a time, and none within a second of the last: a link
    // tapped a thousand times opens one page, not a thousand launchers. The flag is shared with the
    // thread that waits for the launcher, which may outlive the runtime.
    std::shared_ptr<std::atomic<bool>> launching = std::make_shared<std::atomic<bool>>(false);
    int64_t lastLaunchMilliseconds = INT64_MIN / 2;
};

int64_t NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// True when this launch may go ahead; then it counts as the last one.
bool MayLaunchNow() {
    LauncherSetting& launcher = Runtime::StateOf<LauncherSetting>();
    const int64_t now = NowMilliseconds();
    if (launcher.launching->load() ||
        now - launcher.lastLaunchMilliseconds < Browser::LAUNCH_INTERVAL_MILLISECONDS) {
        Log::Info("A web address is being opened already: this one is not opened again");
        return false;
    }
    launcher.lastLaunchMilliseconds = now;
    return true;
}

// Only text is lowered, and only for A to Z, so the prefix must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != prefix[i]) {
            return false;
        }
    }
    return true;
}

// The characters of RFC 3986: unreserved, reserved (gen-delims and sub-delims) and '%'.
bool IsUriCharacter(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
        return true;
    }
    // strchr also finds the string's closing zero, so a zero character has to be ruled out
    // separately.
    return std::strchr("-._~:/?#[]@!$&'()*+,;=%", c) != nullptr && c != '\0';
}

// The refused address as it may be shown in the log: printable, and not too long.
std::string Shown(std::string_view url) {
    constexpr size_t MAX_SHOWN = 200;
    std::string shown;
    for (size_t i = 0; i < url.size() && i < MAX_SHOWN; ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        shown += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    }
    if (url.size() > MAX_SHOWN) {
        shown += "...";
    }
    return shown;
}

} // namespace

bool Browser::IsOpenable(std::string_view url) {
    if (url.empty() || url.size() > MAX_LENGTH) {
        return false;
    }
    size_t hostStart;
    if (StartsWithNoCase(url, "https://")) {
        hostStart = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        hostStart = 7;
    } else {
        return false;
    }
    // A host must follow: the authority runs to the path, query or fragment; without its user part
    // and its port, something must be left.
    std::string_view authority = url.substr(hostStart);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const size_t at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    std::string_view host = authority;
    std::string_view rest;
    if (!host.empty() && host.front() == '[') {
        const size_t close = host.find(']');
        host = close == std::string_view::npos ? std::string_view() : host.substr(1, close - 1);
        rest = close == std::string_view::npos ? std::string_view() : authority.substr(close + 1);
    } else {
        const size_t colon = host.find(':');
        rest = colon == std::string_view::npos ? std::string_view() : host.substr(colon);
        host = host.substr(0, colon);
    }
    if (host.empty()) {
        return false;
    }
    // Nothing but a port may follow the host: ":" and digits, or ":" alone.
    if (!rest.empty() &&
        (rest.front() != ':' || rest.find_first_not_of("0123456789", 1) != std::string_view::npos)) {
        return false;
    }
    for (char c : url) {
        if (!IsUriCharacter(c)) {
            return false;
        }
    }
    return true;
}

bool Browser::OpenUrl(std::string_view url) {
    if (!IsOpenable(url)) {
        Log::Error("Refused to open \"" + Shown(url) +
                   "\": only well-formed http and https addresses are opened.");
        return false;
    }
    const LauncherSetting& launcher = Runtime::StateOf<LauncherSetting>();
    return launcher.launch(launcher.context, url);
}

bool Browser::LogInstead(void*, std::string_view url) {
    Log::Info("Not opening " + std::string(url) +
              " in the browser: this run has no window (--open-links opens it)");
    return true;
}

void Browser::SetLauncher(Launcher newLauncher, void* context) {
    LauncherSetting& launcher = Runtime::StateOf<LauncherSetting>();
    launcher.launch = newLauncher ? newLauncher : &Browser::LaunchWithXdgOpen;
    launcher.context = newLauncher ? context : nullptr;
}

#if defined(__EMSCRIPTEN__)
// In the browser the page itself opens the address, in a new tab that cannot reach back to the game.
EM_JS(void, lugaw_open_address, (const char* url),
      { window.open(UTF8ToString(url), "_blank", "noopener,noreferrer"); });

bool Browser::LaunchWithXdgOpen(void*, std::string_view url) {
    if (!MayLaunchNow()) {
        return true;
    }
    const std::string address(url);
    lugaw_open_address(address.c_str());
    return true;
}
#else
bool Browser::LaunchWithXdgOpen(void*, std::string_view url) {
    // A tap that comes while the last launch runs, or within a second of it, is the same tap again.
    if (!MayLaunchNow()) {
        return true;
    }
    std::string program = "xdg-open";
    std::string argument(url);
    char* argv[] = {program.data(), argument.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t child = 0;
    // posix_spawnp looks xdg-open up on PATH and execs it directly: no shell sees the address.
    int error = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        Log::Error("Could not start xdg-open: " + std::string(std::strerror(error)));
        return false;
    }
    std::shared_ptr<std::atomic<bool>> launching = Runtime::StateOf<LauncherSetting>().launching;
    launching->store(true);
    try {
        std::thread([child, launching] {
            int status = 0;
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
            launching->store(false);
        }).detach();
    } catch (const std::system_error&) {
        // No thread for the reaper: wait here, as the launcher returns at once.
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        launching->store(false);
    }
    return true;
}
#endif

} // namespace Engine
