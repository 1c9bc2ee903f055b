#pragma once

// The few C++20 library parts that the browser build's standard library (emscripten's libc++ 13) lacks.
// On the desktop every name here is the standard one; only the browser build gets our stand-ins.

#include <charconv>
#include <cstring>
#include <memory>
#include <system_error>
#include <type_traits>

#if defined(__EMSCRIPTEN__)
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <experimental/coroutine>
#include <string>
#else
#include <bit>
#include <coroutine>
#include <stop_token>
#endif

// Set in the browser build: no threads, so workers run their routine at once on the caller's thread.
#if defined(__EMSCRIPTEN__)
#define LUGAW_SINGLE_THREADED 1
#else
#define LUGAW_SINGLE_THREADED 0
#endif

namespace Engine::Compat {

#if !defined(__EMSCRIPTEN__)

using std::bit_cast;
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
using StopToken = std::stop_token;

template <typename T> auto MakeUniqueForOverwrite(std::size_t size) {
    return std::make_unique_for_overwrite<T>(size);
}
inline std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
inline std::to_chars_result ToCharsGeneral(char* first, char* last, double value, int precision) {
    return std::to_chars(first, last, value, std::chars_format::general, precision);
}

#else

template <typename To, typename From> To bit_cast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                  std::is_trivially_copyable_v<From>);
    To to;
    std::memcpy(&to, &from, sizeof(To));
    return to;
}

using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;

// Nothing can ask a routine to stop while it runs on the caller's own thread.
struct StopToken {
    bool stop_requested() const noexcept { return false; }
    bool stop_possible() const noexcept { return false; }
};

template <typename T> std::unique_ptr<T> MakeUniqueForOverwrite(std::size_t size) {
    static_assert(std::is_array_v<T> && std::extent_v<T> == 0);
    return std::unique_ptr<T>(new std::remove_extent_t<T>[size]);
}

// As std::from_chars in the general format: no leading blanks, no plus sign, no hexadecimal.
inline std::from_chars_result FromChars(const char* first, const char* last, double& value) {
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    if (digits == last || *digits == '+' || std::isspace(static_cast<unsigned char>(*digits))) {
        return {first, std::errc::invalid_argument};
    }
    // "0x1p3" is the number 0 followed by other text, not hexadecimal.
    if (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        value = digits == first ? 0.0 : -0.0;
        return {digits + 1, std::errc()};
    }
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &end);
    if (end == text.c_str()) {
        return {first, std::errc::invalid_argument};
    }
    const char* stop = first + (end - text.c_str());
    // Too large is an error, as for std::from_chars; too small gives zero or a subnormal.
    if (errno == ERANGE && std::isinf(parsed)) {
        return {stop, std::errc::result_out_of_range};
    }
    value = parsed;
    return {stop, std::errc()};
}

inline std::to_chars_result ToCharsGeneral(char* first, char* last, double value, int precision) {
    const int written =
        std::snprintf(first, static_cast<std::size_t>(last - first), "%.*g", precision, value);
    if (written < 0 || written >= last - first) {
        return {last, std::errc::value_too_large};
    }
    return {first + written, std::errc()};
}

#endif

} // namespace Engine::Compat
