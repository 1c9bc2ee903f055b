/*
 * Collects return addresses from the current call stack and later turns them into text. Capture
 * stores raw addresses only, and the costlier lookup of names waits until ToString. Without
 * execinfo.h a trace stays as constructed and its text is empty.
 */
#include "Engine/Core/StackTrace.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <string_view>

#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define LUGAW_HAS_BACKTRACE 1
#endif

namespace Engine {

namespace {

// "module(mangled+0x1f) [0x...]" becomes the readable name of the function, or stays as it is.
[[maybe_unused]] std::string ReadableFrame(std::string_view symbol) {
    const size_t open = symbol.find('(');
    const size_t plus = symbol.find('+', open == std::string_view::npos ? 0 : open);
    // "app(+0x1f)" has no name between the bracket and the plus, so the whole symbol is kept.
    if (open == std::string_view::npos || plus == std::string_view::npos || plus == open + 1) {
        return std::string(symbol);
    }
    const std::string mangled(symbol.substr(open + 1, plus - open - 1));
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : mangled;
}

} // namespace

StackTrace StackTrace::Capture(int skip) {
    StackTrace trace;
#ifdef LUGAW_HAS_BACKTRACE
    // The 8 spare entries make up for dropped frames: with skip up to 7, a deep stack still fills
    // MAX_FRAMES.
    void* raw[MAX_FRAMES + 8];
    const int taken = backtrace(raw, MAX_FRAMES + 8);
    // Capture's own frame goes too.
    const int first = std::min(taken, skip + 1);
    for (int i = first; i < taken && trace.count < MAX_FRAMES; ++i) {
        trace.frames[static_cast<size_t>(trace.count++)] = raw[i];
    }
#else
    (void)skip;
#endif
    return trace;
}

std::string StackTrace::ToString() const {
    std::string text;
#ifdef LUGAW_HAS_BACKTRACE
    if (count == 0) {
        return text;
    }
    // backtrace_symbols allocates one block holding the array and its strings, so one free
    // releases both. If it fails, each frame prints as "?".
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames.data(), count), &std::free);
    for (int i = 0; i < count; ++i) {
        if (!text.empty()) {
            text += '\n';
        }
        text += "  at ";
        text += symbols ? ReadableFrame(symbols.get()[i]) : std::string("?");
    }
#endif
    return text;
}

} // namespace Engine
