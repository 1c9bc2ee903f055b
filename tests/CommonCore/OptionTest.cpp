/*
 * Checks when an Option holds a value, which branch Match and MatchExplicit reach, and how
 * equality and hashing follow from that. Matchers arrive here as small temporaries, as lambdas
 * that take only the value, and as an object derived from IOptionMatcher that keeps totals between
 * calls. DelegateOptionMatcher is run with bound member functions, with and without a none
 * processor. Maybe stands beside Option as a contrast, because it counts a null pointer as a
 * value.
 */
#include "CommonCore/Option.h"
#include "CommonCore/DelegateOptionMatcher.h"
#include "CommonCore/Maybe.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

using Common::Option;

struct Customer {
    std::string name;
};

// A value matcher as the games write them: small, passed by value, reporting through a pointer.
struct NameMatcher {
    // Points at the caller's string, so the result is still there after the temporary matcher is
    // gone.
    std::string* out;
    void OnSome(Customer* customer) { *out = customer->name; }
    void OnNone() { *out = "nobody"; }
};

struct LengthMatcher {
    int OnSome(const std::string& text) { return static_cast<int>(text.size()); }
    // No text has length -1, so this result can only come from the none branch.
    int OnNone() { return -1; }
};

// An object matcher that its owner keeps and reuses.
class CountingMatcher : public Common::IOptionMatcher<int> {
public:
    // Adds rather than assigns, so matching 2 and then 3 leaves 5 only if the same object received
    // both calls.
    void OnSome(const int& value) override { sum += value; }
    void OnNone() override { ++nones; }
    int sum = 0;
    int nones = 0;
};

TEST(Option, NullTestIsDecidedByType) {
    Customer customer;
    EXPECT_FALSE(Option<Customer*>::Some(nullptr).IsSome());
    EXPECT_EQ(Option<Customer*>::Some(nullptr), Option<Customer*>::NONE);
    EXPECT_TRUE(Option<Customer*>::Some(&customer).IsSome());

    // Zero, the empty string and false are ordinary values: for these types Some gives an option
    // that has one.
    EXPECT_TRUE(Option<int>::Some(0).IsSome());
    EXPECT_TRUE(Option<std::string>::Some("").IsSome());
    EXPECT_TRUE(Option<bool>::Some(false).IsSome());

    // An empty std::optional counts as null just as a null pointer does, while an optional that
    // holds 0 is a value.
    EXPECT_FALSE(Option<std::optional<int>>::Some({}).IsSome());
    EXPECT_EQ(Option<std::optional<int>>::Some({}), Option<std::optional<int>>::NONE);
    EXPECT_TRUE(Option<std::optional<int>>::Some(0).IsSome());

    EXPECT_FALSE(Option<int>::NONE.IsSome());
    EXPECT_FALSE(Option<int>().IsSome());
}

TEST(Option, MatchReachesTheRightBranch) {
    Customer ana{"Ana"};
    std::string seen;
    Option<Customer*>::Some(&ana).Match(NameMatcher{&seen});
    EXPECT_EQ(seen, "Ana");
    Option<Customer*>::Some(nullptr).Match(NameMatcher{&seen});
    EXPECT_EQ(seen, "nobody");

    EXPECT_EQ(Option<std::string>::Some("four").MatchExplicit<int>(LengthMatcher{}), 4);
    EXPECT_EQ(Option<std::string>::NONE.MatchExplicit<int>(LengthMatcher{}), -1);

    int calls = 0;
    // A plain callable has no none branch, so matching NONE must leave it uncalled.
    Option<int>::NONE.Match([&calls](int) { ++calls; });
    EXPECT_EQ(calls, 0);
    Option<int>::Some(5).Match([&calls](int value) { calls += value; });
    EXPECT_EQ(calls, 5);
}

TEST(Option, ObjectMatcherIsCalledInPlace) {
    CountingMatcher matcher;
    Option<int>::Some(2).Match(matcher);
    Option<int>::Some(3).Match(matcher);
    Option<int>::NONE.Match(matcher);
    EXPECT_EQ(matcher.sum, 5);
    EXPECT_EQ(matcher.nones, 1);
}

TEST(Option, EqualityAndHash) {
    const auto hello = Option<std::string>::Some("hello");
    // Joined at run time, so the two options hold separate strings and can only be equal by
    // content.
    const auto sameHello = Option<std::string>::Some(std::string("hel") + "lo");
    EXPECT_TRUE(hello.Equals(sameHello));
    EXPECT_EQ(hello.GetHashCode(), sameHello.GetHashCode());
    // Pins the formula: the hash of the held value, xor 397.
    EXPECT_EQ(hello.GetHashCode(), std::hash<std::string>{}("hello") ^ 397u);
    EXPECT_EQ(std::hash<Option<std::string>>{}(hello), hello.GetHashCode());

    EXPECT_NE(hello, Option<std::string>::NONE);
    EXPECT_NE(Option<int>::Some(0), Option<int>::NONE);
    EXPECT_EQ(Option<int>::NONE, Option<int>());
    // Differing element types make Equals false although both options hold 1.
    EXPECT_FALSE(Option<int>::Some(1).Equals(Option<long>::Some(1)));

    EXPECT_EQ(Option<Customer*>::NONE.GetHashCode(), 0u);
}

struct Transitions {
    std::string log;
    void Change(Customer* const& target) { log += "change:" + target->name + ";"; }
    void Ignore() { log += "ignore;"; }
};

TEST(DelegateOptionMatcher, NoneProcessorIsOptional) {
    using Matcher = Common::DelegateOptionMatcher<Customer*>;
    Transitions transitions;
    Customer next{"Next"};

    Matcher withoutNone(Matcher::SomeProcessor::Bind<&Transitions::Change>(&transitions));
    // With no none processor bound, matching NONE does nothing and leaves the log empty.
    Option<Customer*>::NONE.Match(withoutNone);
    Option<Customer*>::Some(&next).Match(withoutNone);
    EXPECT_EQ(transitions.log, "change:Next;");

    Matcher withNone(Matcher::SomeProcessor::Bind<&Transitions::Change>(&transitions),
                     Matcher::NoneProcessor::Bind<&Transitions::Ignore>(&transitions));
    Option<Customer*>::NONE.Match(withNone);
    // The log still starts with the entry written through the first matcher, as both are bound to
    // the same object.
    EXPECT_EQ(transitions.log, "change:Next;ignore;");
}

TEST(Maybe, HasAValueWhenMadeFromOne) {
    EXPECT_TRUE(Common::Maybe<Customer*>(nullptr).HasValue());
    EXPECT_EQ(Common::Maybe<int>(4).Value(), 4);
    EXPECT_FALSE(Common::Maybe<int>::Nothing().HasValue());
    EXPECT_EQ(Common::Maybe<int>::Nothing().Value(), 0);
}

} // namespace
