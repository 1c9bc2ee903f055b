#include "Engine/Core/Object.h"

#include <atomic>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <vector>

namespace Engine {

namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

// The identities handed out in this process, shared by all its runtimes so that an id or serial never
// names two things. Engine objects live on the main thread only; their table needs no lock.
struct Registry {
    std::vector<Slot> slots{Slot{}}; // slot 0 is never used, so a zero id is always missing
    std::vector<uint32_t> freeSlots;
    uint32_t live = 0;
    std::atomic<uint64_t> serials{0};
};

Registry& Objects() {
    static Registry registry;
    return registry;
}

} // namespace

Object::Object() {
    Registry& r = Objects();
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
    Registry& r = Objects();
    Slot& slot = r.slots[id.index];
    slot.object = nullptr;
    if (++slot.generation == 0) {
        slot.generation = 1;
    }
    r.freeSlots.push_back(id.index);
    --r.live;
}

Object* Object::Find(ObjectId id) {
    Registry& r = Objects();
    if (id.index == 0 || id.index >= r.slots.size()) {
        return nullptr;
    }
    const Slot& slot = r.slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

uint64_t Object::NewSerial() {
    return ++Objects().serials;
}

uint32_t Object::LiveCount() {
    return Objects().live;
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
