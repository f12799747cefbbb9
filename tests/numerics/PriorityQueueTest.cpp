/*
 * Checks a heap queue of fixed capacity through push, pop, peek, search and copying out. Order
 * comes from a type number or from a comparer. Draining the queue shows its full order, since each
 * pop returns the current front. Enumerating changes the queue while it runs, so an unfinished
 * walk leaves it short.
 */
#include "numerics/PriorityQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using Morvek::PriorityQueue;

namespace {

template <class T>
std::vector<T> PopAll(PriorityQueue<T>& queue)
{
    std::vector<T> out;
    while (queue.Count() > 0) out.push_back(queue.Pop());
    return out;
}

}  // namespace

TEST(PriorityQueue, OrderByTypeOrComparer)
{
    struct Case {
        int type;
        std::vector<int> expected;
    };
    // Type 0 gives the smallest first, while 1 and -7 both give the largest first; equal values
    // are all kept.
    for (const Case& c : {Case{0, {1, 1, 3, 4, 5}}, Case{1, {5, 4, 3, 1, 1}}, Case{-7, {5, 4, 3, 1, 1}}}) {
        PriorityQueue<int> queue(5, c.type);
        for (int v : {5, 1, 4, 1, 3}) queue.Push(v);
        EXPECT_EQ(queue.Peek(), c.expected[0]);
        EXPECT_EQ(PopAll(queue), c.expected);
    }
    // The comparer alone decides: shortest string first.
    PriorityQueue<std::string> byLength(4, [](const std::string& a, const std::string& b) {
        // A negative result puts a before b.
        return static_cast<int>(a.size()) - static_cast<int>(b.size());
    });
    for (const char* s : {"ccc", "a", "dddd", "bb"}) byLength.Push(s);
    EXPECT_EQ(PopAll(byLength), (std::vector<std::string>{"a", "bb", "ccc", "dddd"}));
}

TEST(PriorityQueue, KeepsTheHeapThroughMixedOperations)
{
    PriorityQueue<int> queue(64);
    std::vector<int> reference;
    unsigned seed = 7;
    for (int step = 0; step < 500; ++step) {
        // Unsigned wraparound is well defined, so this pseudo-random sequence repeats on each run.
        seed = seed * 1103515245u + 12345u;
        // Pushes on about two steps in three, and pops otherwise or when full; values below 50
        // bring in duplicates.
        if (reference.size() < 64 && (seed >> 16) % 3 != 0) {
            int v = static_cast<int>((seed >> 8) % 50);
            queue.Push(v);
            reference.push_back(v);
        } else if (!reference.empty()) {
            auto smallest = std::min_element(reference.begin(), reference.end());
            EXPECT_EQ(queue.Pop(), *smallest);
            reference.erase(smallest);
        }
        ASSERT_EQ(queue.Count(), static_cast<int>(reference.size()));
    }
}

TEST(PriorityQueue, ToArrayAndEnumerationRestoreTheQueue)
{
    PriorityQueue<int> queue(3);
    for (int v : {3, 1, 2}) queue.Push(v);
    EXPECT_EQ(queue.ToArray(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(queue.Count(), 3);
    EXPECT_EQ(PopAll(queue), (std::vector<int>{1, 2, 3}));

    // Stopping early leaves the unvisited elements out.
    for (int v : {3, 1, 2}) queue.Push(v);
    auto e = queue.GetEnumerator();
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current(), 1);
    // Just the visited 1 is in the queue; 2 and 3 are not back yet.
    EXPECT_EQ(queue.Count(), 1);
    EXPECT_TRUE(queue.Contains(1));
    EXPECT_FALSE(queue.Contains(2));
}

TEST(PriorityQueue, ContainsClearAndLimits)
{
    PriorityQueue<int> queue(4);
    for (int v : {8, 6, 7, 5}) EXPECT_TRUE(queue.Push(v));
    EXPECT_FALSE(queue.Push(1));  // full: refused, contents unchanged
    EXPECT_EQ(queue.Count(), 4);
    EXPECT_FALSE(queue.Contains(1));
    EXPECT_EQ(queue.Pop(), 5);
    // A popped value must not be found, even if its slot still holds it.
    EXPECT_FALSE(queue.Contains(5));
    EXPECT_TRUE(queue.Contains(7));
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_FALSE(queue.Contains(7));
    // Empty: Pop and Peek give a default value and leave the queue empty.
    EXPECT_EQ(queue.Pop(), 0);
    EXPECT_EQ(queue.Peek(), 0);
    EXPECT_EQ(queue.Count(), 0);
    EXPECT_TRUE(queue.Push(2));
    EXPECT_EQ(queue.Peek(), 2);

    // A negative capacity acts as 0, so the queue is both full and empty.
    PriorityQueue<int> none(-3);
    EXPECT_FALSE(none.Push(1));
    EXPECT_EQ(none.ToArray(), std::vector<int>{});
}
