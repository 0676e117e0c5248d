// The process-wide memo: it hands back what the function gives, computes a kept key once, stays
// within its capacity however many keys pass, and serves several threads at once.
#include "base/SharedCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

TEST(SharedCache, KeepsWhatTheFunctionGaveAndComputesItOnce)
{
    SharedCache<uint64_t, 64> cache;
    int computed = 0;
    const auto square = [&](uint64_t k) {
        return cache.Get(k, [&] {
            ++computed;
            return k * k;
        });
    };
    EXPECT_EQ(square(7), 49u);
    EXPECT_EQ(square(7), 49u);
    EXPECT_EQ(computed, 1);
    EXPECT_EQ(square(1ull << 40), 0u);  // the product wraps as the function's own does
    EXPECT_EQ(computed, 2);
}

TEST(SharedCache, StaysWithinItsCapacity)
{
    SharedCache<int, 100, 4> cache;
    for (uint64_t k = 0; k < 10000; ++k) EXPECT_EQ(cache.Get(k, [&] { return static_cast<int>(k % 977); }), static_cast<int>(k % 977));
    EXPECT_LE(cache.size(), cache.capacity());
    EXPECT_GE(cache.capacity(), 100u);
    EXPECT_EQ(cache.Get(9999, [] { return -1; }), 9999 % 977);  // the last key is still kept
}

TEST(SharedCache, ServesThreadsAtOnce)
{
    SharedCache<uint64_t, 512> cache;
    const auto work = [&](uint64_t seed, bool& right) {
        right = true;
        for (uint64_t i = 0; i < 20000; ++i) {
            const uint64_t k = (i * 2654435761u + seed) % 3000;
            right = right && cache.Get(k, [k] { return k * 3 + 1; }) == k * 3 + 1;
        }
    };
    bool here = false, there = false;
    std::thread other(work, 17, std::ref(there));
    work(5, here);
    other.join();
    EXPECT_TRUE(here);
    EXPECT_TRUE(there);
    EXPECT_LE(cache.size(), cache.capacity());
}
