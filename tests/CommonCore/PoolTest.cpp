#include "CommonCore/Pool.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

namespace {

struct Scratch {
    int uses = 0;
};

class PoolTest : public ::testing::Test {
protected:
    int AssertionErrors() const { return log.Count(Engine::LogType::Error, "AssertionError"); }

    LogCapture log;
    Common::Pool<Scratch*> pool;
};

TEST_F(PoolTest, EmptyPoolMakesANewObjectEachTime) {
    // A set drops duplicates, so a size of 3 means that three different objects were made.
    std::set<Scratch*> made;
    for (int i = 0; i < 3; ++i) {
        Scratch* scratch = pool.Request();
        ASSERT_NE(scratch, nullptr);
        made.insert(scratch);
    }
    EXPECT_EQ(made.size(), 3u);
}

TEST_F(PoolTest, HandsBackOldestFirst) {
    Scratch* a = pool.Request();
    Scratch* b = pool.Request();
    pool.Recycle(a);
    pool.Recycle(b);
    EXPECT_EQ(pool.Request(), a);
    EXPECT_EQ(pool.Request(), b);
    EXPECT_EQ(AssertionErrors(), 0);
}

TEST_F(PoolTest, KeepsOrderPastItsFirstRoom) {
    // More than the queue's first room of 10, with the start moved off slot 0 so the queue wraps.
    std::vector<Scratch*> items;
    for (int i = 0; i < 25; ++i) {
        items.push_back(pool.Request());
    }
    for (int i = 0; i < 6; ++i) {
        pool.Recycle(items[i]);
    }
    // These requests empty the pool again but leave the queue's start six places on, which is what
    // makes the 25 recycles below wrap around.
    for (int i = 0; i < 6; ++i) {
        ASSERT_EQ(pool.Request(), items[i]);
    }
    for (Scratch* item : items) {
        pool.Recycle(item);
    }
    for (Scratch* item : items) {
        ASSERT_EQ(pool.Request(), item);
    }
    EXPECT_EQ(AssertionErrors(), 0);
}

TEST_F(PoolTest, RejectsDoubleAndMissingRecycles) {
    Scratch* a = pool.Request();
    pool.Recycle(a);
    pool.Recycle(a);
    EXPECT_EQ(AssertionErrors(), 1);
    pool.Recycle(nullptr);
    EXPECT_EQ(AssertionErrors(), 2);

    // One copy of a was kept, and nothing for the null.
    EXPECT_EQ(pool.Request(), a);
    // The pool is empty by now, so this must be a new object; a or null here would mean that a
    // refused recycle had been stored.
    Scratch* next = pool.Request();
    EXPECT_NE(next, a);
    EXPECT_NE(next, nullptr);
}

TEST_F(PoolTest, CatchesEveryDoubleRecycleWhileObjectsComeAndGoInAnyOrder) {
    // Enough objects that the check's set grows and its entries collide and are taken out of runs.
    std::vector<Scratch*> items;
    for (int i = 0; i < 300; ++i) {
        items.push_back(pool.Request());
    }
    std::mt19937 random(18);
    for (int round = 0; round < 3; ++round) {
        std::shuffle(items.begin(), items.end(), random);
        for (Scratch* item : items) {
            pool.Recycle(item);
        }
        for (size_t i = 0; i < items.size(); i += 3) {
            pool.Recycle(items[i]);
        }
        for (Scratch* item : items) {
            ASSERT_EQ(pool.Request(), item);
        }
        EXPECT_EQ(AssertionErrors(), 100 * (round + 1));
    }
}

TEST(Pool, ValueElementsAreComparedByEquality) {
    LogCapture log;
    Common::Pool<int> pool;
    EXPECT_EQ(pool.Request(), 0);
    pool.Recycle(0); // zero is a value like any other
    pool.Recycle(7);
    pool.Recycle(7);
    // Only the second 7 is refused, since 0 was recycled once.
    EXPECT_EQ(log.Count(Engine::LogType::Error, "AssertionError"), 1);
    EXPECT_EQ(pool.Request(), 0);
    EXPECT_EQ(pool.Request(), 7);
    EXPECT_EQ(pool.Request(), 0); // empty again: a default value
}

} // namespace
