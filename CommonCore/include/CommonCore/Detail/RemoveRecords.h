#pragma once

#include "CommonCore/SimpleList.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <vector>

namespace Common::Detail {

// The data pools' removal: every record whose id is exactly id is collected into the scratch list,
// then taken out of the owning list. Returns whether anything was removed; the scratch list is left empty.
template <typename T>
bool RemoveRecordsWithId(std::vector<std::unique_ptr<T>>& dataList, SimpleList<T*>& removeList,
                         std::string_view id) {
    for (const auto& record : dataList) {
        if (record->Id() == id) {
            removeList.Add(record.get());
        }
    }
    if (removeList.Count() == 0) {
        return false;
    }
    for (int32_t i = 0; i < removeList.Count(); ++i) {
        T* gone = removeList[i];
        std::erase_if(dataList, [gone](const std::unique_ptr<T>& record) { return record.get() == gone; });
    }
    removeList.Clear();
    return true;
}

} // namespace Common::Detail
