#pragma once

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

// The manager's per-event lines: parts written one after the other with nothing in between, then
// " at frame: " and the frame counter. Only built while debugEvents is on, so the strings cost
// nothing in play.
namespace SwarmLogLine {

inline void Append(std::string& line, std::string_view text) {
    line.append(text);
}

// Whole numbers plain.
template <typename T>
requires std::is_integral_v<T>
void Append(std::string& line, T number) {
    line.append(std::to_string(number));
}

// Floats in general format with at most 7 significant digits: 75, 2.5, 1E-05.
inline void Append(std::string& line, float number) {
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%.7G", static_cast<double>(number));
    line.append(text, static_cast<size_t>(length));
}

template <typename... Parts> void Write(const Parts&... parts) {
    std::string line;
    (Append(line, parts), ...);
    line.append(" at frame: ");
    line.append(std::to_string(Engine::Time::FrameCount()));
    Engine::Log::Info(line);
}

} // namespace SwarmLogLine
