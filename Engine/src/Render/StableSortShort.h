#pragma once

#include <cstddef>
#include <vector>

namespace Engine {

// A stable insertion sort for the short lists of cameras and canvases. std::stable_sort takes a
// temporary buffer from the heap on every call, which a frame, or a tap's UI picking, must not.
template <typename T, typename Less> void StableSortShort(std::vector<T*>& items, Less less) {
    for (size_t i = 1; i < items.size(); ++i) {
        T* item = items[i];
        size_t j = i;
        for (; j > 0 && less(item, items[j - 1]); --j) {
            items[j] = items[j - 1];
        }
        items[j] = item;
    }
}

} // namespace Engine
