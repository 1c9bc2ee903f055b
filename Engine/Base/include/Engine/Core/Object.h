#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <typeinfo>

namespace Engine {

// Index and generation of an engine object's slot. A slot's generation moves on when its object is
// freed, so an id kept past the object's end no longer matches and reads as missing.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0; // 0 never names a live object

    constexpr bool operator==(const ObjectId&) const = default;
};

// Base of every engine object (scene objects and components). Not copyable: its identity is its slot.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId Id() const { return id; }

    // The live object behind an id, or nullptr once it has been freed. Inline: every weak handle's
    // read comes here.
    static Object* Find(ObjectId id) {
        if (id.index >= identities.slotCount) {
            return nullptr;
        }
        const Slot& slot = identities.slots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    static bool IsAlive(ObjectId id) { return Find(id) != nullptr; }
    // Number of live engine objects (for tests and diagnostics).
    static uint32_t LiveCount();
    // A number that no other call in this process returns, from any thread: an identity for values
    // that are not engine objects, such as textures, which are made on worker threads too.
    static uint64_t NewSerial();
    // Readable name of a C++ type ("Game::Customer").
    static std::string TypeNameOf(const std::type_info& type);

    // Which object this is, for diagnostics: its type, and for scene objects and components the
    // scene object's name.
    virtual std::string Describe() const;

protected:
    Object();

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    // The identities handed out in this process, shared by all its runtimes so that an id or serial
    // never names two things. Engine objects live on the main thread only; their table needs no lock.
    // Constant-initialised (plain arrays, which every standard library can make so), so that it is
    // there before any static initialiser makes an object.
    struct Identities {
        Slot* slots = nullptr; // slot 0, made with the first object, is never used: a zero id is missing
        uint32_t slotCount = 0;
        uint32_t slotCapacity = 0;
        uint32_t* freeSlots = nullptr;
        uint32_t freeCount = 0;
        uint32_t freeCapacity = 0;
        uint32_t live = 0;
        std::atomic<uint64_t> serials{0};
    };
    static Identities identities;

    ObjectId id;
};

// A weak handle: reads as missing once its object is destroyed. This is the only form in which an
// engine object may be kept across frames.
template <typename T> class Weak {
public:
    constexpr Weak() = default;
    Weak(T* object) : id(object ? object->Id() : ObjectId{}) {} // NOLINT: implicit by design
    Weak(T& object) : id(object.Id()) {}                        // NOLINT: implicit by design

    T* Get() const { return static_cast<T*>(Object::Find(id)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    ObjectId Id() const { return id; }
    void Reset() { id = {}; }

    bool operator==(const Weak& other) const { return id == other.id; }
    bool operator==(const T* other) const { return Get() == other; }

private:
    ObjectId id;
};

} // namespace Engine
