#include "base/OrderedParallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Chunk {
    std::vector<int> items;
    std::vector<int> squares;
    std::thread::id worker;
};

// Reads the numbers 0..count-1, `size` a chunk, and keeps track of the chunks read and not yet
// written (the calling thread does both, so plain counters do).
struct Source {
    int count;
    std::size_t size;
    int next = 0;
    int read = 0, written = 0, mostInFlight = 0;

    bool Read(Chunk& chunk)
    {
        if (next == count) return false;
        while (next < count && chunk.items.size() < size) chunk.items.push_back(next++);
        ++read;
        mostInFlight = std::max(mostInFlight, read - written);
        return true;
    }
};

// Uneven work, so later chunks often finish before earlier ones.
void Square(int& calls, Chunk& chunk)
{
    ++calls;
    chunk.worker = std::this_thread::get_id();
    if (chunk.items.front() % 7 == 0) std::this_thread::sleep_for(std::chrono::microseconds(300));
    for (int v : chunk.items) chunk.squares.push_back(v * v);
}

struct Case {
    int jobs;
    std::size_t chunksPerJob;
    int count;
    std::size_t chunkSize;
};

}  // namespace

TEST(OrderedParallel, WritesEveryResultInInputOrderWithBoundedChunksInFlight)
{
    const Case cases[] = {
        {1, 3, 1000, 16}, {2, 3, 1000, 16}, {4, 1, 997, 10}, {8, 2, 5000, 7},
        {3, 3, 0, 16},    {2, 3, 1, 16},    {2, 3, 16, 16},  {0, 3, 50, 4},  // no jobs asked: one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("jobs " + std::to_string(c.jobs) + ", items " + std::to_string(c.count));
        Source source{c.count, c.chunkSize};
        std::vector<int> out;
        std::atomic<int> states = 0;
        RunOrderedParallel<Chunk>(
            {.jobs = c.jobs, .chunksPerJob = c.chunksPerJob}, [&](Chunk& chunk) { return source.Read(chunk); },
            [&] {
                ++states;
                return 0;  // a worker's own count of chunks
            },
            Square,
            [&](Chunk& chunk) {
                ++source.written;
                out.insert(out.end(), chunk.squares.begin(), chunk.squares.end());
            });
        ASSERT_EQ(static_cast<int>(out.size()), c.count);
        for (int i = 0; i < c.count; ++i) ASSERT_EQ(out[static_cast<std::size_t>(i)], i * i) << i;
        EXPECT_EQ(source.written, source.read);
        const int jobs = std::max(c.jobs, 1);
        EXPECT_LE(source.mostInFlight, jobs * static_cast<int>(c.chunksPerJob));
        EXPECT_EQ(states, jobs);
    }
}

TEST(OrderedParallel, OneJobWorksOnTheCallingThread)
{
    Source source{100, 8};
    std::set<std::thread::id> workers;
    RunOrderedParallel<Chunk>(
        {.jobs = 1}, [&](Chunk& chunk) { return source.Read(chunk); }, [] { return 0; }, Square,
        [&](Chunk& chunk) { workers.insert(chunk.worker); });
    EXPECT_EQ(workers, std::set<std::thread::id>{std::this_thread::get_id()});
}

TEST(OrderedParallel, SeveralJobsWorkOffTheCallingThread)
{
    Source source{400, 4};
    std::set<std::thread::id> workers;
    RunOrderedParallel<Chunk>(
        {.jobs = 2}, [&](Chunk& chunk) { return source.Read(chunk); }, [] { return 0; }, Square,
        [&](Chunk& chunk) { workers.insert(chunk.worker); });
    EXPECT_FALSE(workers.contains(std::this_thread::get_id()));
    EXPECT_LE(workers.size(), 2u);
}

// A state that can neither be copied nor moved, like an engine holding its own buffers.
struct Pinned {
    int chunks = 0;
    Pinned() = default;
    Pinned(const Pinned&) = delete;
    Pinned& operator=(const Pinned&) = delete;
};

TEST(OrderedParallel, EachWorkerKeepsItsOwnStateAcrossChunks)
{
    for (int jobs : {1, 3}) {
        Source source{600, 5};
        std::mutex mutex;
        std::vector<const Pinned*> seen;
        int chunks = 0;
        RunOrderedParallel<Chunk>(
            {.jobs = jobs}, [&](Chunk& chunk) { return source.Read(chunk); }, [] { return Pinned(); },
            [&](Pinned& state, Chunk& chunk) {
                ++state.chunks;
                const std::lock_guard lock(mutex);
                seen.push_back(&state);
                chunk.squares.push_back(state.chunks);
            },
            [&](Chunk&) { ++chunks; });
        EXPECT_EQ(chunks, 120);
        EXPECT_LE(std::set<const Pinned*>(seen.begin(), seen.end()).size(), static_cast<std::size_t>(jobs));
    }
}

TEST(OrderedParallel, AFailedChunkIsThrownAfterEveryChunkBeforeItWasWritten)
{
    // The chunk starting at item `failAt` fails; chunks of 10 items.
    const struct {
        int jobs;
        int failAt;
    } cases[] = {{1, 0}, {1, 50}, {2, 0}, {2, 50}, {4, 990}, {3, 500}};
    for (const auto& c : cases) {
        SCOPED_TRACE("jobs " + std::to_string(c.jobs) + ", failing at " + std::to_string(c.failAt));
        Source source{1000, 10};
        std::vector<int> firsts;
        try {
            RunOrderedParallel<Chunk>(
                {.jobs = c.jobs}, [&](Chunk& chunk) { return source.Read(chunk); }, [] { return 0; },
                [&](int&, Chunk& chunk) {
                    if (chunk.items.front() == c.failAt) throw std::runtime_error("chunk " + std::to_string(c.failAt));
                },
                [&](Chunk& chunk) { firsts.push_back(chunk.items.front()); });
            FAIL() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "chunk " + std::to_string(c.failAt));
        }
        ASSERT_EQ(static_cast<int>(firsts.size()), c.failAt / 10);
        for (std::size_t i = 0; i < firsts.size(); ++i) EXPECT_EQ(firsts[i], static_cast<int>(i) * 10);
    }
}

TEST(OrderedParallel, ReadAndWriteFailuresLeaveAtOnceAndStopTheWorkers)
{
    for (int jobs : {1, 2}) {
        Source source{1000, 10};
        std::atomic<int> worked = 0;
        EXPECT_THROW(RunOrderedParallel<Chunk>(
                         {.jobs = jobs},
                         [&](Chunk& chunk) {
                             if (source.next == 300) throw std::runtime_error("read");
                             return source.Read(chunk);
                         },
                         [] { return 0; }, [&](int&, Chunk&) { ++worked; }, [](Chunk&) {}),
                     std::runtime_error);
        EXPECT_LE(worked, 30);

        Source again{1000, 10};
        int written = 0;
        EXPECT_THROW(RunOrderedParallel<Chunk>(
                         {.jobs = jobs}, [&](Chunk& chunk) { return again.Read(chunk); }, [] { return 0; },
                         [](int&, Chunk&) {},
                         [&](Chunk&) {
                             if (++written == 5) throw std::runtime_error("write");
                         }),
                     std::runtime_error);
        EXPECT_EQ(written, 5);
        EXPECT_LE(again.read, 5 + jobs * 3);
    }
}

TEST(OrderedParallel, AStateThatCannotBeMadeFailsTheChunksGivenToIt)
{
    for (int jobs : {1, 2}) {
        Source source{100, 10};
        int written = 0;
        EXPECT_THROW(RunOrderedParallel<Chunk>(
                         {.jobs = jobs}, [&](Chunk& chunk) { return source.Read(chunk); },
                         []() -> int { throw std::runtime_error("no engine"); }, [](int&, Chunk&) {},
                         [&](Chunk&) { ++written; }),
                     std::runtime_error);
        EXPECT_EQ(written, 0);
    }
}

TEST(OrderedParallel, ChunksByNumberArriveInOrderWithOneStateAThread)
{
    for (int jobs : {0, 1, 2, 4, 8}) {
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
        EXPECT_LE(states.load(), std::max(jobs, 1)) << jobs;
    }
}
