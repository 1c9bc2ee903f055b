/*
 * Checks a pool that owns its records and finds them by text id through a lookup, or by integer
 * id. Records reach the lookup in two ways with different keys: those configured in the list are
 * keyed by their trimmed id when the lookup is built, those added later by their id exactly as
 * given. The tests follow both ways through duplicates, removal and sorting.
 */
#include "LogCapture.h"

#include "CommonCore/CantBeNullException.h"
#include "CommonCore/DataPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class Record : public Common::Identifiable, public Common::IntIdentifiable {
public:
    Record() = default;
    explicit Record(std::string newId) : id(std::move(newId)) {}

    const std::string& Id() const override { return id; }
    void SetId(std::string value) override { id = std::move(value); }
    int32_t IntId() const override { return intId; }
    void SetIntId(int32_t value) override { intId = value; }

    std::string id;
    int32_t intId = 0;
};

// The default constructor leaves the lookup unbuilt, which some tests rely on; the other one fills
// the list first and builds the lookup from it.
class RecordPool : public Common::DataPool<Record> {
public:
    RecordPool() = default;
    // Records as the editor would set them, then the asset's at-creation step.
    explicit RecordPool(std::vector<std::pair<std::string, int32_t>> records) {
        for (auto& [id, intId] : records) {
            auto record = std::make_unique<Record>(id);
            // Written straight into the record, so the pool's id generator is not advanced by
            // configured records.
            record->intId = intId;
            dataList.push_back(std::move(record));
        }
        OnCreated();
    }
};

// Match runs the callback when there is a record, so a miss leaves the null pointer in place.
Record* Found(RecordPool& pool, std::string_view id) {
    Record* result = nullptr;
    pool.Find(id).Match([&](Record* record) { result = record; });
    return result;
}

TEST(DataPoolTest, NewRecordTakesTheNextIdAndIsFoundBothWays) {
    RecordPool pool;
    pool.idGenerator = Common::IdGenerator(5);
    Record& made = pool.AddNew("x");
    EXPECT_EQ(made.IntId(), 5);
    EXPECT_EQ(Found(pool, "x"), &made);
    EXPECT_TRUE(pool.Find(5).HasValue());
    EXPECT_EQ(pool.Find(5).Value(), &made);
    EXPECT_FALSE(pool.Find(6).HasValue());
    EXPECT_FALSE(pool.Find("y").IsSome());
    EXPECT_EQ(pool.AddNew("y").IntId(), 6);
}

TEST(DataPoolTest, IdsAreLookedUpTrimmedAndTheLaterDuplicateWins) {
    RecordPool pool({{" x ", 1}, {"y", 2}, {"y", 3}});
    ASSERT_NE(Found(pool, "x"), nullptr);
    EXPECT_EQ(Found(pool, "x")->IntId(), 1);
    // Trimming applies to the stored id, not to the text asked for: " x " was filed under "x".
    EXPECT_EQ(Found(pool, " x "), nullptr);
    EXPECT_EQ(Found(pool, "y")->IntId(), 3);
    // By integer id it is the first in list order.
    RecordPool sameIntIds({{"first", 4}, {"second", 4}});
    EXPECT_EQ(sameIntIds.Find(4).Value()->Id(), "first");
}

// The fault is logged rather than thrown, and the lookup then points to the newer record. The
// generator does not look at ids in use either: both records end up with integer id 1. A null
// record, by contrast, is refused with an exception.
TEST(DataPoolTest, AddingAnIdInUseIsAFaultButTheNewRecordIsAddedAndFound) {
    LogCapture log;
    RecordPool pool({{"x", 1}});
    Record& added = pool.Add(std::make_unique<Record>("x"));
    EXPECT_EQ(log.Count(Engine::LogType::Error, "AssertionError"), 1);
    EXPECT_EQ(pool.Count(), 2);
    EXPECT_EQ(added.IntId(), 1); // the generator stood at its default start
    EXPECT_EQ(Found(pool, "x"), &added);
    EXPECT_THROW(pool.Add(nullptr), Common::CantBeNullException);
}

TEST(DataPoolTest, AddingBeforeTheLookupIsBuiltKeepsTheConfiguredRecordsFindable) {
    RecordPool pool;
    pool.dataList.push_back(std::make_unique<Record>("configured"));
    // No at-creation step yet: the lookup does not exist when the first record is added.
    pool.AddNew("added");
    // If the first addition started an empty lookup instead of building it from the list, this
    // record would be in the list but not found.
    EXPECT_NE(Found(pool, "configured"), nullptr);
    EXPECT_NE(Found(pool, "added"), nullptr);
}

TEST(DataPoolTest, RemoveTakesEveryRecordOfThatIdOutOfListAndLookup) {
    RecordPool pool({{"x", 1}, {"y", 2}, {"x", 3}, {" y ", 4}});
    // Takes out records 1 and 3, leaving 2 and 4.
    pool.Remove("x");
    EXPECT_EQ(pool.Count(), 2);
    EXPECT_FALSE(pool.Contains("x"));
    EXPECT_FALSE(pool.Find(1).HasValue());
    // " y " and "y" share a lookup id; removing the later leaves the earlier findable.
    pool.Remove(" y ");
    ASSERT_NE(Found(pool, "y"), nullptr);
    EXPECT_EQ(Found(pool, "y")->IntId(), 2);
    // An id that matches no record is ignored without an error.
    pool.Remove("absent");
    EXPECT_EQ(pool.Count(), 1);
}

TEST(DataPoolTest, RecordsAddedLaterAreKeyedByTheirIdAsGiven) {
    LogCapture log;
    RecordPool pool({{" configured ", 1}});
    Record& added = pool.AddNew(" x ");
    EXPECT_EQ(Found(pool, " x "), &added);
    EXPECT_EQ(Found(pool, "x"), nullptr);
    pool.Add(std::make_unique<Record>(" y"));
    // The key in use is " y" itself: only that one is a duplicate.
    pool.Add(std::make_unique<Record>("y"));
    EXPECT_EQ(log.Count(Engine::LogType::Error, "AssertionError"), 0);
    pool.Add(std::make_unique<Record>(" y"));
    EXPECT_EQ(log.Count(Engine::LogType::Error, "AssertionError"), 1);
    // Removing another record keeps every key where it was.
    pool.Remove("y");
    // Rebuilding the lookup from the list with trimmed ids would move this record to "x", so a
    // removal has to leave the other keys alone.
    EXPECT_EQ(Found(pool, " x "), &added);
    EXPECT_EQ(Found(pool, "x"), nullptr);
    ASSERT_NE(Found(pool, "configured"), nullptr);
    EXPECT_EQ(Found(pool, "configured")->IntId(), 1);
}

TEST(DataPoolTest, SortOrdersTheRecordsAndKeepsThemFindable) {
    RecordPool pool({{"c", 3}, {"a", 1}, {"b", 2}});
    // The comparison gets the records themselves, not the pointers that own them. Sorting moves
    // the pointers, so the records stay in place and lookups remain good.
    pool.Sort([](const Record& left, const Record& right) { return left.IntId() < right.IntId(); });
    ASSERT_EQ(pool.Count(), 3);
    EXPECT_EQ(pool.GetAt(0).Id(), "a");
    EXPECT_EQ(pool.GetAt(1).Id(), "b");
    EXPECT_EQ(pool.GetAt(2).Id(), "c");
    EXPECT_EQ(Found(pool, "c")->IntId(), 3);
    EXPECT_EQ(pool.GetAll().size(), 3u);
    // Three records allow the indexes 0 to 2; the count itself is already out of range.
    EXPECT_THROW(pool.GetAt(3), Common::ArgumentError);
}

} // namespace
