#pragma once

#include <string>
#include <utility>

namespace Common {

// A game variable of one type, read through the game-variable queries once and then kept, so that code
// running every frame does not look it up and convert it again.
template <typename T> class GameVariable {
public:
    virtual ~GameVariable() = default;

    // Looks the value up on first use (and after Reset); a failed lookup is asked again next time.
    const T& Value() {
        if (!valueResolved) {
            value = ResolveValue(key);
            valueResolved = true;
        }
        return value;
    }

    // Forgets the kept value, so that the next Value asks again.
    void Reset() { valueResolved = false; }

    const std::string& Key() const { return key; }

protected:
    explicit GameVariable(std::string newKey) : key(std::move(newKey)) {}

    virtual T ResolveValue(const std::string& key) = 0;

private:
    std::string key;
    bool valueResolved = false;
    T value{};
};

} // namespace Common
