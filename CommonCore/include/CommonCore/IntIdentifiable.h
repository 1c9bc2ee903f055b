/*
 * Lets callers read and change an integer id without knowing the concrete type.
 */
#pragma once

#include <cstdint>

namespace Common {

// Something with an integer id.
class IntIdentifiable {
public:
    // Virtual, so deleting through this base runs the derived destructor.
    virtual ~IntIdentifiable() = default;

    virtual int32_t IntId() const = 0;
    virtual void SetIntId(int32_t id) = 0;

protected:
    IntIdentifiable() = default;
    IntIdentifiable(const IntIdentifiable&) = default;
    IntIdentifiable& operator=(const IntIdentifiable&) = default;
};

} // namespace Common
