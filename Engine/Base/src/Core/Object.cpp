#include "Engine/Core/Object.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <new>

namespace Engine {

constinit Object::Identities Object::identities;

namespace {

// Room for `wanted` elements in a plain array; the table's slots and free list only grow.
template <typename T> void Reserve(T*& data, uint32_t& capacity, uint32_t wanted) {
    if (wanted <= capacity) {
        return;
    }
    const uint32_t grown = std::max(wanted, capacity == 0 ? 256u : capacity * 2u);
    void* moved = std::realloc(data, static_cast<size_t>(grown) * sizeof(T));
    if (!moved) {
        throw std::bad_alloc();
    }
    data = static_cast<T*>(moved);
    capacity = grown;
}

// Room for one more slot, and in the free list for every slot, so that freeing never allocates.
void RoomForSlot(uint32_t count, auto& r) {
    Reserve(r.slots, r.slotCapacity, count + 1);
    Reserve(r.freeSlots, r.freeCapacity, r.slotCapacity);
}

} // namespace

Object::Object() {
    Identities& r = identities;
    if (r.slotCount == 0) {
        RoomForSlot(r.slotCount, r);
        r.slots[r.slotCount++] = Slot{};
    }
    uint32_t index;
    if (r.freeCount > 0) {
        index = r.freeSlots[--r.freeCount];
    } else {
        RoomForSlot(r.slotCount, r);
        index = r.slotCount++;
        r.slots[index] = Slot{};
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
    // The free list has room for every slot (RoomForSlot), so this never allocates in a destructor.
    r.freeSlots[r.freeCount++] = id.index;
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
