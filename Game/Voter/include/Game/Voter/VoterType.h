#pragma once

#include <any>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace Game {

// A kind of voter: its index (also the index of its clip in a clip set) and the number of taps that
// converts it. Equal types have the same id.
struct VoterType {
    uint8_t id = 0;
    uint8_t requiredEngageCount = 0;

    static const VoterType PINK;   // already converted; taps are ignored
    static const VoterType GRAY;   // converted by the second tap
    static const VoterType YELLOW; // converted by the first tap
    static const VoterType TROLL;  // converted by the fifth tap
    static const std::array<VoterType, 4> ALL;

    constexpr bool operator==(const VoterType& other) const { return id == other.id; }
    constexpr bool Equals(const VoterType& other) const { return id == other.id; }
    // True for a box that holds a voter type of the same id.
    bool Equals(const std::any& other) const {
        const VoterType* held = std::any_cast<VoterType>(&other);
        return held && held->id == id;
    }
    size_t GetHashCode() const { return std::hash<uint8_t>{}(id); }
};

inline constexpr VoterType VoterType::PINK{0, 0};
inline constexpr VoterType VoterType::GRAY{1, 2};
inline constexpr VoterType VoterType::YELLOW{2, 1};
inline constexpr VoterType VoterType::TROLL{3, 5};
inline constexpr std::array<VoterType, 4> VoterType::ALL{PINK, GRAY, YELLOW, TROLL};

} // namespace Game

template <> struct std::hash<Game::VoterType> {
    size_t operator()(const Game::VoterType& type) const { return type.GetHashCode(); }
};
