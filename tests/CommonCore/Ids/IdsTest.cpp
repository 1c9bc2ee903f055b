/*
 * Covers the small identity types: IdGenerator hands out consecutive integer ids, IntId wraps one
 * number and compares by it, and IdentifiableSet is an ordered list that carries an id of its own.
 * At their limits they throw: the generator when its ids run out, the list when an index lies
 * outside its items.
 */
#include "CommonCore/ArgumentError.h"
#include "CommonCore/FrameworkError.h"
#include "CommonCore/IdGenerator.h"
#include "CommonCore/IdentifiableSet.h"
#include "CommonCore/IntId.h"

#include <gtest/gtest.h>

#include <any>
#include <limits>
#include <string>

namespace {

using Common::IdGenerator;
using Common::IntId;

TEST(IdGeneratorTest, HandsOutConsecutiveIdsFromItsStart) {
    IdGenerator fromDefault;
    EXPECT_EQ(fromDefault.Generate(), 1);
    EXPECT_EQ(fromDefault.Generate(), 2);
    EXPECT_EQ(fromDefault.Generate(), 3);

    IdGenerator fromFive(5);
    EXPECT_EQ(fromFive.Generate(), 5);
    // Counter() is the id to be handed out next, not the last one given.
    EXPECT_EQ(fromFive.Counter(), 6);
}

TEST(IdGeneratorTest, RefusesToWrapRoundAfterTheLargestId) {
    // The largest id is itself still valid and is handed out once; counting on from it would
    // overflow a signed integer, which C++ leaves undefined.
    IdGenerator generator(std::numeric_limits<int32_t>::max());
    EXPECT_EQ(generator.Generate(), std::numeric_limits<int32_t>::max());
    EXPECT_THROW(generator.Generate(), Common::FrameworkError);
    // Asked again on purpose: a refusal must leave the generator exhausted and not let it start
    // over.
    EXPECT_THROW(generator.Generate(), Common::FrameworkError);
}

TEST(IntIdTest, ComparesHashesAndPrintsByValue) {
    const IntId seven(7);
    EXPECT_TRUE(seven == IntId(7));
    EXPECT_TRUE(seven.Equals(IntId(7)));
    EXPECT_FALSE(seven != IntId(7));
    EXPECT_TRUE(seven != IntId(8));
    EXPECT_FALSE(seven.Equals(IntId(8)));
    EXPECT_EQ(seven.GetHashCode(), 7);
    EXPECT_EQ(seven.ToString(), "7");
    EXPECT_EQ(IntId(-3).ToString(), "-3");
}

TEST(IntIdTest, EqualsABoxOnlyWhenItHoldsAnEqualId) {
    const IntId seven(7);
    EXPECT_TRUE(seven.Equals(std::any(IntId(7))));
    EXPECT_FALSE(seven.Equals(std::any(IntId(8))));
    // An empty box must give false; a plain std::any_cast by value would throw here.
    EXPECT_FALSE(seven.Equals(std::any()));
    EXPECT_FALSE(seven.Equals(std::any(7))); // a plain int is not an id
}

TEST(IdentifiableSetTest, KeepsItemsInOrderWithDuplicates) {
    Common::IdentifiableSet<std::string> set("Set");
    set.Add("a");
    set.Add("b");
    set.Add("a");
    // Three adds of two distinct values count as three, since nothing is merged.
    ASSERT_EQ(set.Count(), 3);
    EXPECT_EQ(set.GetAt(0), "a");
    EXPECT_EQ(set.GetAt(1), "b");
    EXPECT_EQ(set.GetAt(2), "a");
    EXPECT_EQ(set.Id(), "Set");
    set.SetId("Renamed");
    EXPECT_EQ(set.Id(), "Renamed");
}

TEST(IdentifiableSetTest, IndexOutsideTheItemsIsAnError) {
    Common::IdentifiableSet<std::string> set("Set");
    set.Add("a");
    // With one item only index 0 is valid, so the index just above it and the one just below are
    // both tried.
    EXPECT_THROW(set.GetAt(1), Common::ArgumentError);
    EXPECT_THROW(set.GetAt(-1), Common::ArgumentError);
}

} // namespace
