#pragma once

namespace Common {

// A unit of work run later, by whoever holds it (a command queue, an input handler).
class Command {
public:
    virtual ~Command() = default;
    virtual void Execute() = 0;

protected:
    Command() = default;
    Command(const Command&) = default;
    Command& operator=(const Command&) = default;
};

} // namespace Common
