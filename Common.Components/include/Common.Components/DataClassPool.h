#pragma once

#include "CommonCore/ArgumentError.h"
#include "CommonCore/Assertion.h"
#include "CommonCore/CantBeNullException.h"
#include "CommonCore/Detail/RemoveRecords.h"
#include "CommonCore/Identifiable.h"
#include "CommonCore/SimpleList.h"
#include "Engine/Core/Component.h"

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Common {

// A scene component holding identifiable records with lookup by id (ids are used exactly as written).
//
// The component owns its records: a removed record is freed, and pointers to it go stale. Add and Remove
// therefore keep the lookup in step with the list, so that it never holds a record the list has let go.
template <typename T>
requires std::derived_from<T, Identifiable>
class DataClassPool : public Engine::Component {
public:
    // The record with that id; a missing id logs the id itself as an error and gives nullptr.
    T* Find(std::string_view soughtId) {
        PopulateMap();
        auto found = map.find(soughtId);
        if (!Assertion::IsTrue(found != map.end(), soughtId, this)) {
            return nullptr;
        }
        return found->second;
    }

    bool Contains(std::string_view soughtId) {
        PopulateMap();
        return map.contains(soughtId);
    }

    int32_t Count() const { return static_cast<int32_t>(dataList.size()); }

    // Throws ArgumentError for an index outside 0 .. Count() - 1.
    T& GetAt(int32_t index) const {
        if (index < 0 || index >= Count()) {
            throw ArgumentError("Index " + std::to_string(index) + " is out of range of the " +
                                std::to_string(Count()) + " records of the data pool.");
        }
        return *dataList[static_cast<size_t>(index)];
    }

    const std::vector<std::unique_ptr<T>>& GetAll() const { return dataList; }

    // Appends the record; it is then the one found under its id. Throws CantBeNullException
    // ("item can't be null") for an empty pointer.
    T& Add(std::unique_ptr<T> item) {
        if (!item) {
            throw CantBeNullException("item");
        }
        PopulateMap();
        T& added = *item;
        dataList.push_back(std::move(item));
        map[added.Id()] = &added;
        return added;
    }

    // Removes every record whose id is exactly id.
    void Remove(std::string_view soughtId) {
        if (!Detail::RemoveRecordsWithId(dataList, removeList, soughtId)) {
            return;
        }
        if (auto found = map.find(soughtId); found != map.end()) {
            map.erase(found);
        }
    }

    // Configuration: the records, set before the at-creation step.
    std::vector<std::unique_ptr<T>> dataList;

protected:
    // Builds the lookup when there are records.
    void OnCreated() override {
        if (!dataList.empty()) {
            PopulateMap();
        }
    }

private:
    // Builds the lookup unless it already has entries; a later record with the same id wins.
    void PopulateMap() {
        if (!map.empty()) {
            return;
        }
        for (const auto& record : dataList) {
            map[record->Id()] = record.get();
        }
    }

    std::map<std::string, T*, std::less<>> map;
    SimpleList<T*> removeList;
};

} // namespace Common
