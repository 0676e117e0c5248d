#pragma once
// Work split into numbered chunks and done by several threads, each with a state of its own (a
// chart engine, say, which serves one thread), the results handed to the caller one by one in
// chunk order on the calling thread. Threads run at most a few chunks ahead of the caller, so
// memory stays bounded whatever the number of chunks. An exception in a chunk or in the caller's
// consumer stops the work and reaches the caller once every thread has ended.
#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

// The threads to use when none are asked for: the machine's cores.
inline unsigned DefaultJobs()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : cores;
}

// makeState() → State, made once in every thread; work(State&, chunk) → Result for chunks
// 0..chunkCount-1; consume(Result&&) in chunk order on the calling thread. `jobs` 0 or 1 does all
// on the calling thread.
template <class MakeState, class Work, class Consume>
void RunOrderedChunks(std::size_t chunkCount, unsigned jobs, MakeState makeState, Work work, Consume consume)
{
    using State = decltype(makeState());
    using Result = decltype(work(std::declval<State&>(), std::size_t{}));
    jobs = static_cast<unsigned>(std::min<std::size_t>(std::max(jobs, 1u), std::max<std::size_t>(chunkCount, 1)));
    if (jobs == 1) {
        State state = makeState();
        for (std::size_t i = 0; i < chunkCount; ++i) consume(work(state, i));
        return;
    }

    const std::size_t ahead = 2 * std::size_t{jobs};  // chunks done or under way past the consumer
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t handedOut = 0;
    std::size_t consumed = 0;
    std::map<std::size_t, Result> done;
    std::exception_ptr failure;
    bool stop = false;
    const auto fail = [&](std::exception_ptr e) {
        {
            std::lock_guard lock(mutex);
            if (!failure) failure = e;
            stop = true;
        }
        changed.notify_all();
    };

    const auto worker = [&] {
        try {
            State state = makeState();
            for (;;) {
                std::size_t chunk = 0;
                {
                    std::unique_lock lock(mutex);
                    changed.wait(lock, [&] { return stop || handedOut >= chunkCount || handedOut < consumed + ahead; });
                    if (stop || handedOut >= chunkCount) return;
                    chunk = handedOut++;
                }
                Result result = work(state, chunk);
                {
                    std::lock_guard lock(mutex);
                    done.emplace(chunk, std::move(result));
                }
                changed.notify_all();
            }
        } catch (...) {
            fail(std::current_exception());
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(jobs);
    for (unsigned t = 0; t < jobs; ++t) threads.emplace_back(worker);

    try {
        for (std::size_t i = 0; i < chunkCount; ++i) {
            std::optional<Result> result;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return stop || done.contains(i); });
                if (stop) break;
                auto node = done.extract(i);
                result.emplace(std::move(node.mapped()));
                ++consumed;
            }
            changed.notify_all();
            consume(std::move(*result));
        }
    } catch (...) {
        fail(std::current_exception());
    }
    for (std::thread& t : threads) t.join();
    if (failure) std::rethrow_exception(failure);
}
