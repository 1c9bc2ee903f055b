/*
 * Exercises Common::Delegate, which binds a method, a free function or a function with a payload
 * as a template argument, or takes the address of a callable object. The target object is held by
 * address, so it has to outlive the delegate. Equality compares the operation together with that
 * address, which the table of pairs checks case by case.
 */
#include "CommonCore/Delegate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Add() and AddTwice() share a signature, so delegates on one Counter differ by nothing but the
// method bound.
struct Counter {
    int total = 0;
    void Add(int amount) { total += amount; }
    void AddTwice(int amount) { total += 2 * amount; }
    // Being const, it can be bound through a pointer to a const Counter.
    int Peek(int offset) const { return total + offset; }
};

// Holds the sum of the amounts, not the number of calls, and is shared by the whole file, so a
// test sets it to zero before relying on it.
int freeCalls = 0;
void FreeAdd(int amount) {
    freeCalls += amount;
}
// Bound in the equality table but not called there; its signature matches FreeAdd(), so only the
// function tells the two delegates apart.
void FreeAddOther(int amount) {
    freeCalls -= amount;
}
// A free function that takes the bound object as its first parameter.
void AddThroughPayload(Counter* counter, int amount) {
    counter->total += 10 * amount;
}

using IntListener = Common::Delegate<void(int)>;

TEST(Delegate, CallsTheBoundOperation) {
    Counter counter;
    IntListener::Bind<&Counter::Add> (&counter)(3);
    IntListener::Bind<&AddThroughPayload> (&counter)(1);
    // 3 from Add() plus 10 * 1 from the payload function; Peek(2) below then sees 13 + 2 = 15.
    EXPECT_EQ(counter.total, 13);

    const Counter& constCounter = counter;
    EXPECT_EQ((Common::Delegate<int(int)>::Bind<&Counter::Peek>(&constCounter)(2)), 15);

    freeCalls = 0;
    IntListener::Bind<&FreeAdd>()(4);
    EXPECT_EQ(freeCalls, 4);

    int seen = 0;
    auto lambda = [&seen](int amount) { seen = amount; };
    IntListener::FromCallable (&lambda)(9);
    EXPECT_EQ(seen, 9);
}

TEST(Delegate, EqualWhenSameOperationOnSameObject) {
    Counter a;
    Counter b;
    auto lambda = [](int) {};
    // Same type and same behaviour, but another address, which is enough to make the two delegates
    // unequal.
    auto sameLambdaCopy = lambda;

    struct Case {
        const char* name;
        IntListener left;
        IntListener right;
        bool equal;
    };
    const std::vector<Case> cases = {
        {"same method, same object", IntListener::Bind<&Counter::Add>(&a),
         IntListener::Bind<&Counter::Add>(&a), true},
        {"same method, other object", IntListener::Bind<&Counter::Add>(&a),
         IntListener::Bind<&Counter::Add>(&b), false},
        {"other method, same object", IntListener::Bind<&Counter::Add>(&a),
         IntListener::Bind<&Counter::AddTwice>(&a), false},
        {"same free function", IntListener::Bind<&FreeAdd>(), IntListener::Bind<&FreeAdd>(), true},
        {"other free function", IntListener::Bind<&FreeAdd>(), IntListener::Bind<&FreeAddOther>(), false},
        {"payload function vs method", IntListener::Bind<&AddThroughPayload>(&a),
         IntListener::Bind<&Counter::Add>(&a), false},
        {"same callable", IntListener::FromCallable(&lambda), IntListener::FromCallable(&lambda), true},
        {"copy of a callable", IntListener::FromCallable(&lambda), IntListener::FromCallable(&sameLambdaCopy),
         false},
        {"empty and empty", IntListener(), IntListener(nullptr), true},
        {"empty and bound", IntListener(), IntListener::Bind<&FreeAdd>(), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.left == c.right, c.equal) << c.name;
    }
}

TEST(Delegate, EmptyUntilBound) {
    EXPECT_FALSE(IntListener());
    EXPECT_TRUE(IntListener::Bind<&FreeAdd>());
    Counter counter;
    // Instance() gives back the address passed to Bind(), not that of a copy.
    EXPECT_EQ(IntListener::Bind<&Counter::Add>(&counter).Instance(), &counter);
}

} // namespace
