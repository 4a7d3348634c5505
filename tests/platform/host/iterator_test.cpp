/*
 * Checks that cpp::bidirectional_iterator behaves as a value, using a small position type that
 * walks a vector of ints. The position supplies comparing, stepping, reading and cloning, and the
 * iterator wraps it. Copies have to step independently of each other, and an iterator without a
 * position equals only another such one.
 */
#include <db/iterator.h>

#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

namespace {

typedef cpp::bidirectional_iterator_impl<int> Impl;
typedef cpp::bidirectional_iterator<int> Iterator;

// A position in a vector of ints.
struct VectorPosition : Impl {
    VectorPosition(const std::vector<int>* v, std::size_t i) : v(v), i(i) {}
    bool equal(const Impl& other) const override
    {
        // The cast gives null for a position of another type, which then compares unequal. Two
        // positions are equal only on the very same vector, not on vectors with equal contents.
        const VectorPosition* same = dynamic_cast<const VectorPosition*>(&other);
        return same && same->v == v && same->i == i;
    }
    void increment() override { ++i; }
    void decrement() override { --i; }
    int dereference() const override { return (*v)[i]; }
    Impl* clone() const override { return new VectorPosition(*this); }
    // Held by pointer, so the vector must outlive its positions. An index equal to its size is the
    // end and must not be dereferenced.
    const std::vector<int>* v;
    std::size_t i;
};

TEST(BidirectionalIterator, WalksBothWaysAndCopiesMoveOnTheirOwn)
{
    const std::vector<int> values = {4, 5, 6};
    Iterator it(new VectorPosition(&values, 0));
    const Iterator end(new VectorPosition(&values, 3));
    std::vector<int> seen;
    for (Iterator walk = it; walk != end; ++walk)
        seen.push_back(*walk);
    EXPECT_EQ(values, seen);
    EXPECT_EQ(4, *it);

    Iterator copy = it;
    ++copy;
    EXPECT_EQ(4, *it);
    EXPECT_EQ(5, *copy);
    // A postfix step returns the old place: copy yields 5 and moves to 6, then below yields 6 and
    // moves back to 5.
    EXPECT_EQ(5, *copy++);
    EXPECT_EQ(6, *copy);
    EXPECT_EQ(6, *copy--);
    EXPECT_EQ(5, *copy);
    copy = end;
    --copy;
    EXPECT_EQ(6, *copy);
    EXPECT_NE(copy, end);
}

TEST(BidirectionalIterator, IteratorsWithoutPositionEqualOnlyEachOther)
{
    const std::vector<int> values = {1};
    const Iterator none;
    const Iterator some(new VectorPosition(&values, 0));
    EXPECT_EQ(none, Iterator());
    EXPECT_NE(none, some);
    EXPECT_NE(some, none);
    EXPECT_EQ(nullptr, none.impl());
    EXPECT_EQ(typeid(VectorPosition), typeid(*some.impl()));
}

}  // namespace
