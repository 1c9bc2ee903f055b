#pragma once

#include "CommonCore/ArgumentError.h"
#include "CommonCore/Assertion.h"
#include "CommonCore/CantBeNullException.h"
#include "CommonCore/Detail/RemoveRecords.h"
#include "CommonCore/IdGenerator.h"
#include "CommonCore/Identifiable.h"
#include "CommonCore/IntIdentifiable.h"
#include "CommonCore/Maybe.h"
#include "CommonCore/Option.h"
#include "CommonCore/SimpleList.h"
#include "CommonCore/StringExtensions.h"

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Common {

template <typename T>
concept DataPoolRecord = std::derived_from<T, Identifiable> && std::derived_from<T, IntIdentifiable> &&
    std::default_initializable<T>;

// A data asset of identifiable records with lookup by string id and by integer id. The records and
// the id counter are configuration; the lookup by string id is built on first use.
//
// The pool owns its records: a removed record is freed, and pointers to it go stale. Set dataList before
// the at-creation step; afterwards change the records through Add, AddNew and Remove, which keep the
// lookup in step with the list.
template <DataPoolRecord T> class DataPool {
public:
    virtual ~DataPool() = default;
    DataPool(const DataPool&) = delete;
    DataPool& operator=(const DataPool&) = delete;

    // The asset's at-creation step: builds the lookup when there are records.
    virtual void OnCreated() {
        if (!dataList.empty()) {
            PopulateMap();
        }
    }

    Option<T*> Find(std::string_view id) {
        PopulateMap();
        auto found = map->find(id);
        return found == map->end() ? Option<T*>::NONE : Option<T*>::Some(found->second);
    }

    // The first record in list order with that integer id.
    Maybe<T*> Find(int32_t id) {
        PopulateMap();
        for (const auto& record : dataList) {
            if (record->IntId() == id) {
                return Maybe<T*>(record.get());
            }
        }
        return Maybe<T*>::Nothing();
    }

    bool Contains(std::string_view id) {
        PopulateMap();
        return map->contains(id);
    }

    int32_t Count() const { return static_cast<int32_t>(dataList.size()); }

    const std::string& Skin() const { return guiSkin; }

    // Throws ArgumentError for an index outside 0 .. Count() - 1.
    T& GetAt(int32_t index) const {
        if (index < 0 || index >= Count()) {
            throw ArgumentError("Index " + std::to_string(index) + " is out of range of the " +
                                std::to_string(Count()) + " records of the data pool.");
        }
        return *dataList[static_cast<size_t>(index)];
    }

    // The records in order.
    const std::vector<std::unique_ptr<T>>& GetAll() const { return dataList; }

    // A new record with the next integer id and the given string id, appended; it is found under that
    // id exactly as given (only records present when the lookup is built are found trimmed).
    T& AddNew(std::string id) {
        PopulateMap();
        auto record = std::make_unique<T>();
        record->SetIntId(idGenerator.Generate());
        record->SetId(std::move(id));
        return Append(std::move(record));
    }

    // Appends the record with the next integer id. A string id already in use is a set-up fault
    // ("AssertionError"); the record is added anyway and is then the one found under that id.
    // Throws CantBeNullException ("item can't be null") for an empty pointer.
    T& Add(std::unique_ptr<T> item) {
        if (!item) {
            throw CantBeNullException("item");
        }
        PopulateMap();
        Assertion::IsTrue(!map->contains(item->Id()));
        item->SetIntId(idGenerator.Generate());
        return Append(std::move(item));
    }

    // Removes every record whose id is exactly id.
    void Remove(std::string_view id) {
        // The keys of the records that go, taken out before the records are freed.
        std::vector<std::string> freed;
        if (map) {
            std::erase_if(*map, [&](const auto& entry) {
                if (entry.second->Id() != id) {
                    return false;
                }
                freed.push_back(entry.first);
                return true;
            });
        }
        if (!Detail::RemoveRecordsWithId(dataList, removeList, id)) {
            return;
        }
        // A key freed goes to the last remaining record that claims it, as a rebuild would give it;
        // every other key stays as it was.
        for (const std::string& key : freed) {
            for (auto record = dataList.rbegin(); record != dataList.rend(); ++record) {
                if ((*record)->Id() == key || MapKey((*record)->Id()) == key) {
                    (*map)[key] = record->get();
                    break;
                }
            }
        }
    }

    // Sorts the records with a strict weak ordering of two records (not stable).
    template <typename Compare>
    requires std::predicate<Compare&, const T&, const T&>
    void Sort(Compare comparison) {
        std::sort(dataList.begin(), dataList.end(),
                  [&comparison](const std::unique_ptr<T>& a, const std::unique_ptr<T>& b) {
                      return std::invoke(comparison, *a, *b);
                  });
    }

    // Configuration.
    std::string guiSkin; // name of the UI skin the editor draws the records with
    std::vector<std::unique_ptr<T>> dataList;
    IdGenerator idGenerator;

protected:
    DataPool() = default;

private:
    using Map = std::map<std::string, T*, std::less<>>;

    // Records present when the lookup is built are found by their id without white space at either end.
    static std::string MapKey(std::string_view id) { return std::string(StringExtensions::Trim(id)); }

    // Builds the lookup unless it already has entries; a later record with the same id wins.
    void PopulateMap() {
        if (map && !map->empty()) {
            return;
        }
        if (!map) {
            map.emplace();
        }
        for (const auto& record : dataList) {
            (*map)[MapKey(record->Id())] = record.get();
        }
    }

    T& Append(std::unique_ptr<T> record) {
        T& added = *record;
        dataList.push_back(std::move(record));
        (*map)[added.Id()] = &added;
        return added;
    }

    std::optional<Map> map; // none until first built
    SimpleList<T*> removeList;
};

} // namespace Common
