#include "Engine/Core/Object.h"

#include <atomic>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <vector>

namespace Engine {

constinit Object::Identities Object::identities;

Object::Object() {
    Identities& r = identities;
    if (r.slots.empty()) {
        r.slots.push_back(Slot{});
    }
    uint32_t index;
    if (!r.freeSlots.empty()) {
        index = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(r.slots.size());
        r.slots.push_back(Slot{});
    }
    r.slots[index].object = this;
    id = {index, r.slots[index].generation};
    ++r.live;
}

Object::~Object() {
    Identities& r = identities;
    Slot& slot = r.slots[id.index];
    slot.object = nullptr;
    if (++slot.generation == 0) {
        slot.generation = 1;
    }
    r.freeSlots.push_back(id.index);
    --r.live;
}

uint64_t Object::NewSerial() {
    return ++identities.serials;
}

uint32_t Object::LiveCount() {
    return identities.live;
}

std::string Object::TypeNameOf(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string Object::Describe() const {
    return TypeNameOf(typeid(*this));
}

} // namespace Engine
