#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>

namespace Common {

// Growable list with a small first allocation and order-keeping removal. It only grows: Clear and
// Remove never free storage, so a list that reached its working size stops allocating. Callers may
// walk the storage directly (Buffer, indexer); slots at Count() and above may hold old elements.
template <typename T> class SimpleList {
public:
    static constexpr int32_t INITIAL_BUFFER_SIZE = 4;

    // No storage until the first Add.
    SimpleList() = default;

    explicit SimpleList(int32_t bufferSize) {
        assert(bufferSize >= 0);
        capacity = std::max(bufferSize, 0);
        buffer = std::make_unique<T[]>(static_cast<size_t>(capacity));
    }

    SimpleList(const SimpleList& other) { CopyFrom(other); }
    SimpleList& operator=(const SimpleList& other) {
        if (this != &other) {
            CopyFrom(other);
        }
        return *this;
    }
    SimpleList(SimpleList&& other) noexcept
        : buffer(std::move(other.buffer)), capacity(std::exchange(other.capacity, 0)),
          size(std::exchange(other.size, 0)) {}
    SimpleList& operator=(SimpleList&& other) noexcept {
        buffer = std::move(other.buffer);
        capacity = std::exchange(other.capacity, 0);
        size = std::exchange(other.size, 0);
        return *this;
    }

    // Taken by value: the item may be an element of this list, and growth would move it.
    void Add(T item) {
        if (!buffer || size == capacity) {
            AllocateMore();
        }
        buffer[size] = std::move(item);
        ++size;
    }

    // Removes the first element equal to item; later elements move down one place.
    bool Remove(const T& item) {
        const int32_t index = IndexOf(item);
        if (index < 0) {
            return false;
        }
        --size;
        buffer[index] = T{};
        // Copied, not moved: the slot that was last in use keeps its element, as documented.
        std::copy(buffer.get() + index + 1, buffer.get() + size + 1, buffer.get() + index);
        return true;
    }

    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    int32_t IndexOf(const T& item) const {
        if (!buffer) {
            return -1;
        }
        for (int32_t i = 0; i < size; ++i) {
            if (buffer[i] == item) {
                return i;
            }
        }
        return -1;
    }

    // Keeps the storage and its contents.
    void Clear() { size = 0; }

    int32_t Count() const { return size; }

    // Reads a slot of the storage without comparing i with Count(); i must be below the storage size.
    const T& operator[](int32_t i) const {
        assert(i >= 0 && i < capacity);
        return buffer[i];
    }

    // The whole storage, not only the elements in use (empty when there is none).
    std::span<T> Buffer() { return {buffer.get(), static_cast<size_t>(capacity)}; }
    std::span<const T> Buffer() const { return {buffer.get(), static_cast<size_t>(capacity)}; }

private:
    void AllocateMore() {
        const int32_t newCapacity =
            buffer ? std::max(capacity * 2, INITIAL_BUFFER_SIZE) : INITIAL_BUFFER_SIZE;
        auto grown = std::make_unique<T[]>(static_cast<size_t>(newCapacity));
        if (buffer && size > 0) {
            std::move(buffer.get(), buffer.get() + capacity, grown.get());
        }
        buffer = std::move(grown);
        capacity = newCapacity;
    }

    void CopyFrom(const SimpleList& other) {
        if (!other.buffer) {
            buffer.reset();
            capacity = 0;
        } else {
            auto copy = std::make_unique<T[]>(static_cast<size_t>(other.capacity));
            std::copy(other.buffer.get(), other.buffer.get() + other.capacity, copy.get());
            buffer = std::move(copy);
            capacity = other.capacity;
        }
        size = other.size;
    }

    std::unique_ptr<T[]> buffer;
    int32_t capacity = 0;
    int32_t size = 0;
};

} // namespace Common
