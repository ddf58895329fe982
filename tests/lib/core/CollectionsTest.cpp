/*
 * Checks the small containers that the game shares: list helpers, pools, a sparse array, lists
 * chosen by platform and two ring buffers. The single-threaded tests pin down order, capacity and
 * the edges of valid indices. The ring buffers run through the same typed tests, first alone and
 * then between one producer and one consumer, and ConcurrentRingBuffer is also tested with two of
 * each.
 */
#include <thread>

#include <gtest/gtest.h>

#include "bake/Bake.h"
#include "lib/core/collections/CompositeSorter.h"
#include "lib/core/collections/ListUtils.h"
#include "lib/core/collections/ObjectPool.h"
#include "lib/core/collections/PlatformSpecificCollection.h"
#include "lib/core/collections/StaticCompactGapArray.h"
#include "lib/core/threading/ConcurrentListPool.h"
#include "lib/core/threading/ConcurrentRingBuffer.h"
#include "lib/core/threading/LockFreeRingBuffer.h"

namespace {

using namespace Ombrel::Core;
using Numbers = std::vector<int>;

TEST(ListUtils, FillsGapsFromTheEnd) {
    Numbers list = {1, 2, 3, 4, 5, 6};
    ListUtils::FastRemoveAll(list, [](int n) { return n % 2 == 0; });
    // The last item fills each gap and is tested in turn: 6 replaces 2 and goes too, then 5 takes
    // the place, and 4 is dropped from the end.
    EXPECT_EQ(list, (Numbers{1, 5, 3}));
    // The argument is a value and not an index: the 1 goes and the 3 from the end takes its place.
    EXPECT_TRUE(ListUtils::FastErase(list, 1));
    EXPECT_EQ(list, (Numbers{3, 5}));
    // Counted from the end, 2 lies outside a list of two, so the default value comes back.
    EXPECT_EQ(ListUtils::Last(list, 2), 0);
}

TEST(ListUtils, SortsStablyByChainedComparers) {
    const CompositeSorter<int> sorter{[](int a, int b) { return a % 2 - b % 2; },
                                      [](int a, int b) { return a / 10 - b / 10; }};
    Numbers list = {13, 24, 11, 5, 22, 8};
    ListUtils::InsertionSort(list, [&](int a, int b) { return sorter.Compare(a, b); });
    // Even numbers come first, then lower tens. 24 and 22 tie in both, as do 13 and 11, and keep
    // their order.
    EXPECT_EQ(list, (Numbers{8, 24, 22, 5, 13, 11}));
}

TEST(ListPool, LendsAListEmptyWithItsOldCapacity) {
    // The temporary scope ends with this statement and returns its list to the pool, where the
    // next scope finds it.
    ListPoolScope<int>().List().resize(100);
    ListPoolScope<int> scope;
    EXPECT_TRUE(scope.List().empty());
    EXPECT_GE(scope.List().capacity(), 100u);
}

TEST(StackPool, LendsTheStackReleasedLastEmptyWithItsOldRoom) {
    using Stack = StackPool<int>::Stack;
    // The vector under a stack, to see how much room it keeps.
    struct Open : Stack {
        // The container of a std::stack is protected. A derived class may name it through itself,
        // and the resulting member pointer works on any stack of this type.
        static std::size_t Room(const Stack& stack) { return (stack.*&Open::c).capacity(); }
    };
    auto stack = StackPool<int>::Get();
    for (int i = 0; i < 100; ++i) stack->push(i);
    // Kept for comparing addresses only, as the pool owns the stack once it is released.
    const Stack* lent = stack.get();
    StackPool<int>::Release(std::move(stack));
    const auto again = StackPool<int>::Get();
    EXPECT_EQ(again.get(), lent);
    EXPECT_TRUE(again->empty());
    EXPECT_GE(Open::Room(*again), 100u);
}

TEST(StaticCompactGapArray, FindsOnlyWhatWasAdded) {
    Collections::StaticCompactGapArray<int> array;
    EXPECT_THROW(array[0], std::out_of_range);
    {
        // The items are looked up only after this scope has closed.
        auto populator = array.GetPopulatorScope();
        for (const int index : {5, 6, 7, 20, 21}) populator.AddItem(index, index * 10);
    }
    // These lie just outside the two runs 5 to 7 and 20 to 21, where an index that is off by one
    // would show.
    for (const int index : {4, 8, 19, 22}) EXPECT_FALSE(array.Find(index)) << index;
    for (const int index : {5, 7, 20, 21}) EXPECT_EQ(array[index], index * 10);
}

TEST(PlatformSpecificCollection, GivesTheFirstListForTheRunningPlatformOrNone) {
    using Single = Collections::SinglePlatformCollection<int>;
    const auto entriesOf = [](std::string_view yaml) {
        Collections::PlatformSpecificCollection<Single, int> collection;
        Values::Read(collection.AllPlatformCollections, Bake::ParseYaml(yaml, "test"), {});
        return collection.GetCurrentPlatformEntries();
    };
    EXPECT_EQ(entriesOf("[{targetPlatform: iOS, collectionElements: [1]},"
                        " {targetPlatform: Android, collectionElements: [2, 3]},"
                        " {targetPlatform: Android, collectionElements: [4]}]"),
              (Numbers{2, 3}));
    EXPECT_EQ(entriesOf("[{targetPlatform: iOS, collectionElements: [1]}]"), Numbers());
    // An entry without elements counts as an empty list, while the unknown field name below is an
    // error.
    EXPECT_EQ(entriesOf("[{targetPlatform: Android}]"), Numbers());
    EXPECT_THROW(entriesOf("[{targetPlatform: Android, elements: [1]}]"), ContentError);
}

TEST(ConcurrentListPool, KeepsNoMoreListsThanItHasRoomFor) {
    Threading::ConcurrentListPool<int> pool(4);
    for (int i = 0; i < 5; ++i) pool.Release({1, 2, 3});
    for (int i = 0; i < 5; ++i) {
        const auto list = pool.Get();
        EXPECT_TRUE(list.empty());
        // The first four come from the pool with their old capacity. The fifth release was
        // dropped, so the fifth list is new and has none.
        EXPECT_EQ(list.capacity() > 0, i < 4);
    }
}

template <class>
class RingBuffer : public testing::Test {};
using Rings = testing::Types<Threading::ConcurrentRingBuffer<int>, Threading::LockFreeRingBuffer<int>>;
TYPED_TEST_SUITE(RingBuffer, Rings);

TYPED_TEST(RingBuffer, HoldsAPowerOfTwoInOrder) {
    // Room for 5 is rounded up to 8, so the ninth item is refused. The second lap shows that the
    // positions wrap round.
    TypeParam ring(5);
    for (int lap = 0; lap < 2; ++lap) {
        for (int i = 0; i < 9; ++i) EXPECT_EQ(ring.TryEnqueue(int{i}), i < 8);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(ring.TryDequeue(), i);
        EXPECT_FALSE(ring.TryDequeue());
    }
}

TYPED_TEST(RingBuffer, WaitsForRoomAndForItemsBetweenAProducerAndAConsumer) {
    constexpr int Count = 20'000;
    // With so little room both threads have to wait for each other again and again.
    TypeParam ring(2);
    int outOfOrder = 0;
    {
        std::jthread consumer([&] {
            for (int i = 0; i < Count; ++i) outOfOrder += ring.Dequeue() != i;
        });
        // Leaving the block joins the consumer, so outOfOrder can be read afterwards without a
        // lock.
        for (int i = 0; i < Count; ++i) ring.Enqueue(i);
    }
    EXPECT_EQ(outOfOrder, 0);
    EXPECT_FALSE(ring.TryDequeue());
}

TEST(ConcurrentRingBuffer, LosesRepeatsAndReordersNothingBetweenThreads) {
    constexpr int Count = 20'000;
    Threading::ConcurrentRingBuffer<int> ring(8);
    std::vector<std::atomic<int>> seen(Count);
    std::atomic<int> reordered = 0;
    {
        std::vector<std::jthread> threads;
        // One producer adds the even numbers and the other the odd ones, so an item's remainder
        // tells where it came from.
        for (const int first : {0, 1}) {
            threads.emplace_back([&, first] {
                for (int i = first; i < Count; i += 2) ring.Enqueue(i);
            });
            threads.emplace_back([&] {
                // Each producer's items reach any one consumer in the order they were added.
                int last[2] = {-1, -1};
                // The two consumers take half of the items each, as many as are added in total, so
                // no thread is left waiting.
                for (int i = 0; i < Count / 2; ++i) {
                    const int item = ring.Dequeue();
                    reordered += item < last[item % 2];
                    last[item % 2] = item;
                    ++seen[item];
                }
            });
        }
    }
    // A lost item would count 0 and a repeated one 2 or more, so both would lower this number.
    EXPECT_EQ(std::ranges::count_if(seen, [](const auto& times) { return times == 1; }), Count);
    EXPECT_EQ(reordered, 0);
}

}  // namespace
