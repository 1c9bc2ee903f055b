#pragma once

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace Common {

// An integer id as a value of its own type, so that ids are not mixed up with other integers. Copied on
// assignment; usable as a key of ordered and hashed maps.
class IntId {
public:
    constexpr explicit IntId(int32_t newValue) : value(newValue) {}

    constexpr int32_t Value() const { return value; }

    constexpr bool Equals(IntId other) const { return value == other.value; }
    // False for an empty box and for a box that does not hold an IntId.
    bool Equals(const std::any& other) const {
        const IntId* id = std::any_cast<IntId>(&other);
        return id != nullptr && Equals(*id);
    }

    constexpr int32_t GetHashCode() const { return value; }
    std::string ToString() const { return std::to_string(value); }

    constexpr bool operator==(IntId other) const { return Equals(other); }
    constexpr bool operator!=(IntId other) const { return !Equals(other); }
    constexpr bool operator<(IntId other) const { return value < other.value; }

private:
    int32_t value;
};

inline std::ostream& operator<<(std::ostream& out, IntId id) {
    return out << id.Value();
}

} // namespace Common

template <> struct std::hash<Common::IntId> {
    std::size_t operator()(Common::IntId id) const noexcept { return std::hash<int32_t>{}(id.GetHashCode()); }
};
