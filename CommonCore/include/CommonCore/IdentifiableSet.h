#pragma once

#include "CommonCore/ArgumentError.h"
#include "CommonCore/Identifiable.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Common {

// An ordered list with a string id. Duplicates are kept: the order of addition is what matters.
template <typename T> class IdentifiableSet : public Identifiable {
public:
    explicit IdentifiableSet(std::string newId) : id(std::move(newId)) {}

    const std::string& Id() const override { return id; }
    void SetId(std::string value) override { id = std::move(value); }

    void Add(T item) { list.push_back(std::move(item)); }

    int32_t Count() const { return static_cast<int32_t>(list.size()); }

    // Throws ArgumentError for an index outside 0 .. Count() - 1.
    const T& GetAt(int32_t index) const {
        if (index < 0 || index >= Count()) {
            throw ArgumentError("Index " + std::to_string(index) + " is out of range of the set \"" + id +
                                "\" of " + std::to_string(Count()) + " items.");
        }
        return list[static_cast<size_t>(index)];
    }

private:
    std::string id;
    std::vector<T> list;
};

} // namespace Common
