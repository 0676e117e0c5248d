// The ordered parallel chunks: results in chunk order whatever the threads, one state a thread,
// failures carried to the caller.
#include "base/OrderedChunks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <vector>

TEST(OrderedChunks, ResultsArriveInChunkOrderWithOneStateAThread)
{
    for (unsigned jobs : {0u, 1u, 2u, 4u, 8u}) {
        std::atomic<int> states{0};
        std::vector<std::size_t> seen;
        RunOrderedChunks(
            100, jobs, [&] { return ++states; },
            [](int&, std::size_t chunk) {
                if (chunk % 7 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));  // out of step
                return chunk * 3;
            },
            [&](std::size_t r) { seen.push_back(r); });
        ASSERT_EQ(seen.size(), 100u) << jobs;
        for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], i * 3) << jobs;
        EXPECT_LE(states.load(), int(std::max(jobs, 1u))) << jobs;
    }
}

TEST(OrderedChunks, ThreadsRunOnlyAFewChunksAheadOfTheConsumer)
{
    std::atomic<std::size_t> started{0};
    std::size_t consumed = 0;
    std::size_t mostAhead = 0;
    RunOrderedChunks(
        200, 4, [] { return 0; },
        [&](int&, std::size_t chunk) {
            ++started;
            return chunk;
        },
        [&](std::size_t) {
            std::this_thread::sleep_for(std::chrono::microseconds(50));
            ++consumed;
            mostAhead = std::max(mostAhead, started.load() - consumed);
        });
    EXPECT_EQ(consumed, 200u);
    EXPECT_LE(mostAhead, 8u);  // twice the threads
}

TEST(OrderedChunks, AFailureInAChunkOrInTheConsumerReachesTheCaller)
{
    EXPECT_THROW(RunOrderedChunks(
                     50, 2, [] { return 0; },
                     [](int&, std::size_t chunk) {
                         if (chunk == 17) throw std::runtime_error("chunk");
                         return chunk;
                     },
                     [](std::size_t) {}),
                 std::runtime_error);
    EXPECT_THROW(RunOrderedChunks(
                     50, 2, [] { return 0; }, [](int&, std::size_t chunk) { return chunk; },
                     [](std::size_t r) {
                         if (r == 3) throw std::logic_error("consumer");
                     }),
                 std::logic_error);
    std::size_t none = 0;
    RunOrderedChunks(0, 2, [] { return 0; }, [](int&, std::size_t c) { return c; }, [&](std::size_t) { ++none; });
    EXPECT_EQ(none, 0u);
}
