/*
 * Checks SimpleList both through its indexed access and through Buffer, which shows the whole
 * storage including slots past Count. Count marks the part in use, and removing or clearing moves
 * that mark without wiping the slots behind it. Several tests pin down those leftovers and the
 * exact storage sizes, so changes to growth or clean-up will show here.
 */
#include "CommonCore/SimpleList.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Common::SimpleList;

// Stops at Count, so values left in unused slots don't appear in the comparison.
std::vector<std::string> InUse(const SimpleList<std::string>& list) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < list.Count(); ++i) {
        out.push_back(list[i]);
    }
    return out;
}

SimpleList<std::string> ListOf(const std::vector<std::string>& items) {
    SimpleList<std::string> list;
    for (const std::string& item : items) {
        list.Add(item);
    }
    return list;
}

TEST(SimpleList, StorageGrowsFromFourByDoubling) {
    struct Case {
        std::optional<int32_t> startingSize;
        int adds;
        size_t expectedStorage;
    };
    // A full list doubles but never grows to fewer than four slots: starting with 1, the second
    // add gives 4, not 2, while starting with 6, the seventh gives 12. An absent starting size
    // selects the default constructor, which behaves like a size of 0.
    const std::vector<Case> cases = {
        {std::nullopt, 0, 0},
        {std::nullopt, 1, 4},
        {std::nullopt, 4, 4},
        {std::nullopt, 5, 8},
        {std::nullopt, 9, 16},
        {1, 1, 1},
        {1, 2, 4},
        {0, 0, 0},
        {0, 1, 4},
        {6, 7, 12},
    };
    for (const Case& c : cases) {
        SimpleList<int> list = c.startingSize ? SimpleList<int>(*c.startingSize) : SimpleList<int>();
        for (int i = 0; i < c.adds; ++i) {
            list.Add(i);
        }
        EXPECT_EQ(list.Buffer().size(), c.expectedStorage)
            << "start " << c.startingSize.value_or(-1) << ", adds " << c.adds;
        EXPECT_EQ(list.Count(), c.adds);
        for (int i = 0; i < c.adds; ++i) {
            EXPECT_EQ(list[i], i);
        }
    }
}

TEST(SimpleList, NewListHasNoStorage) {
    SimpleList<std::string> list;
    EXPECT_EQ(list.Buffer().data(), nullptr);
    EXPECT_EQ(list.IndexOf("a"), -1);
    EXPECT_FALSE(list.Remove("a"));
}

TEST(SimpleList, AddingOwnElementWhileGrowing) {
    SimpleList<std::string> list = ListOf({"a", "b", "c", "a long string that lives on the heap"});
    // The four items fill the storage, so this add has to grow it while its argument comes from
    // the old slots. The value must be secured before those are given up.
    list.Add(list[3]);
    EXPECT_EQ(list[4], "a long string that lives on the heap");
}

TEST(SimpleList, RemoveKeepsOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> start;
        const char* removed;
        bool found;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"middle", {"A", "B", "C"}, "B", true, {"A", "C"}},
        {"first", {"A", "B", "C"}, "A", true, {"B", "C"}},
        {"last", {"A", "B", "C"}, "C", true, {"A", "B"}},
        {"absent", {"A", "B", "C"}, "D", false, {"A", "B", "C"}},
        {"first of two equal", {"A", "B", "A"}, "A", true, {"B", "A"}},
    };
    for (const Case& c : cases) {
        SimpleList<std::string> list = ListOf(c.start);
        EXPECT_EQ(list.Remove(c.removed), c.found) << c.name;
        EXPECT_EQ(InUse(list), c.expected) << c.name;
    }
}

TEST(SimpleList, RemovedSlotsAreNotClearedBeyondCount) {
    SimpleList<std::string> list = ListOf({"A", "B", "C"});
    // The later elements shift down by one, leaving A, C, C in storage with a count of 2. Contains
    // must therefore search only the part in use.
    list.Remove("B");
    EXPECT_FALSE(list.Contains("B"));
    // The slot last in use keeps a copy of the former last element.
    EXPECT_EQ(list.Buffer()[2], "C");
}

TEST(SimpleList, ClearKeepsStorage) {
    SimpleList<std::string> list = ListOf({"A", "B", "C", "D", "E"});
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    // Five adds grew the storage from 4 to 8, and clearing gives none of it back.
    EXPECT_EQ(list.Buffer().size(), 8u);
    EXPECT_FALSE(list.Contains("A"));
    list.Add("F");
    EXPECT_EQ(list[0], "F");
    // The count is 1 here, yet index 1 still reads the old value: access isn't limited to the part
    // in use.
    EXPECT_EQ(list[1], "B");
}

} // namespace
