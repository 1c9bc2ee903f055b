/*
 * Lets callers read and change a string id through one interface.
 */
#pragma once

#include <string>

namespace Common {

// Something with a string id.
class Identifiable {
public:
    virtual ~Identifiable() = default;

    virtual const std::string& Id() const = 0;
    virtual void SetId(std::string id) = 0;

protected:
    Identifiable() = default;
    Identifiable(const Identifiable&) = default;
    // Protected, so outside code cannot assign through base references.
    Identifiable& operator=(const Identifiable&) = default;
};

} // namespace Common
