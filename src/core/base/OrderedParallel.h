#pragma once
// A stream of work done on several threads and handed back in input order, with memory bounded
// whatever the stream's length. The calling thread reads chunks of items, worker threads work on
// whole chunks, each with its own state (an engine, a converter), and the calling thread takes
// the finished chunks back in the order they were read. At most `jobs × chunksPerJob` chunks are
// read and not yet written at any moment.
//
//   struct Chunk { std::vector<std::string> lines; std::string output; };
//   RunOrderedParallel<Chunk>(
//       {.jobs = 2},
//       [&](Chunk& c) { return ReadLines(in, c.lines, 128); },       // false: nothing more
//       [&] { return Engine(home); },                              // once a worker
//       [](Engine& e, Chunk& c) { for (auto& l : c.lines) c.output += e.Cast(l); },
//       [&](Chunk& c) { out << c.output; });
//
// Reading and writing happen on the calling thread only, so neither needs a lock. An exception
// thrown while a chunk is worked on is rethrown from RunOrderedParallel when that chunk's turn to
// be written comes, after every chunk before it was written; one thrown by `read` or `write`
// leaves at once. Either way the workers are stopped and joined before it leaves, and chunks not
// yet written are dropped. With one job, everything runs on the calling thread.
#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

struct ParallelPlan {
    int jobs = 1;                  // worker threads; below 1 counts as 1
    std::size_t chunksPerJob = 3;  // chunks in flight a worker: enough to keep it busy while the caller writes
};

// Most worker threads worth asking for, and the default: one a processor core.
inline constexpr int kMaxJobs = 256;
inline int DefaultJobs()
{
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : static_cast<int>(std::min<unsigned>(cores, kMaxJobs));
}

namespace ordered_parallel_detail {

// A worker's state, built in place from what makeState returns (it need not be movable).
template <typename State>
struct StateHolder {
    State value;
    template <typename Make>
    explicit StateHolder(Make& make) : value(make())
    {
    }
};

template <typename Chunk>
struct Slot {
    Chunk chunk;
    bool done = false;
    std::exception_ptr failure;
};

// The chunks waiting for a worker, and the signal that one is finished.
template <typename Chunk>
class Queue {
public:
    void Push(Slot<Chunk>* slot)
    {
        {
            const std::lock_guard lock(mutex_);
            todo_.push_back(slot);
        }
        changed_.notify_all();
    }
    // The next chunk to work on; null once stopped.
    Slot<Chunk>* Take()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return !todo_.empty() || stopped_; });
        if (stopped_) return nullptr;
        Slot<Chunk>* slot = todo_.front();
        todo_.pop_front();
        return slot;
    }
    void Done(Slot<Chunk>& slot)
    {
        {
            const std::lock_guard lock(mutex_);
            slot.done = true;
        }
        changed_.notify_all();
    }
    void WaitFor(const Slot<Chunk>& slot)
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return slot.done; });
    }
    // Workers take nothing more; those busy finish their chunk.
    void Stop()
    {
        {
            const std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Slot<Chunk>*> todo_;
    bool stopped_ = false;
};

}  // namespace ordered_parallel_detail

// read(Chunk&) -> bool: fills a fresh chunk; false when there is nothing more (that chunk is
//     dropped), so a chunk holding the stream's last items returns true and the next call false.
// makeState() -> State: called once on each worker thread, before its first chunk (so from
//     several threads at once); State need not be copyable or movable.
// work(State&, Chunk&): on a worker thread, from several at once, each with its own state; one
//     chunk is worked on by one thread only.
// write(Chunk&): on the calling thread, once a chunk, in the order the chunks were read.
template <typename Chunk, typename Read, typename MakeState, typename Work, typename Write>
void RunOrderedParallel(const ParallelPlan& plan, Read&& read, MakeState&& makeState, Work&& work, Write&& write)
{
    using namespace ordered_parallel_detail;
    const int jobs = std::max(plan.jobs, 1);
    if (jobs == 1) {
        auto state = makeState();
        for (;;) {
            Chunk chunk;
            if (!read(chunk)) return;
            work(state, chunk);
            write(chunk);
        }
    }

    const std::size_t limit = static_cast<std::size_t>(jobs) * std::max<std::size_t>(plan.chunksPerJob, 1);
    // Declared in this order so that, however this function is left, the queue is stopped, then
    // the workers finish their chunk and are joined, and only then are the chunks freed.
    std::deque<std::unique_ptr<Slot<Chunk>>> inFlight;  // in input order
    Queue<Chunk> queue;
    std::vector<std::jthread> workers;
    struct Stopper {
        Queue<Chunk>& queue;
        ~Stopper() { queue.Stop(); }
    };
    workers.reserve(static_cast<std::size_t>(jobs));
    for (int i = 0; i < jobs; ++i)
        workers.emplace_back([&] {
            std::exception_ptr stateFailure;
            std::unique_ptr<StateHolder<std::invoke_result_t<MakeState&>>> state;
            try {
                state = std::make_unique<StateHolder<std::invoke_result_t<MakeState&>>>(makeState);
            } catch (...) {
                stateFailure = std::current_exception();
            }
            while (Slot<Chunk>* slot = queue.Take()) {
                if (stateFailure) {
                    slot->failure = stateFailure;
                } else {
                    try {
                        work(state->value, slot->chunk);
                    } catch (...) {
                        slot->failure = std::current_exception();
                    }
                }
                queue.Done(*slot);
            }
        });
    const Stopper stopper{queue};
    bool more = true;
    for (;;) {
        while (more && inFlight.size() < limit) {
            auto slot = std::make_unique<Slot<Chunk>>();
            more = read(slot->chunk);
            if (!more) break;
            queue.Push(slot.get());
            inFlight.push_back(std::move(slot));
        }
        if (inFlight.empty()) return;
        Slot<Chunk>& first = *inFlight.front();
        queue.WaitFor(first);
        if (first.failure) std::rethrow_exception(first.failure);
        write(first.chunk);
        inFlight.pop_front();
    }
}

// The same run over chunks known by number: work(state, chunk) → Result for chunks
// 0..chunkCount-1, consume(Result&&) in chunk order on the calling thread.
template <typename MakeState, typename Work, typename Consume>
void RunOrderedChunks(std::size_t chunkCount, int jobs, MakeState&& makeState, Work&& work, Consume&& consume)
{
    using State = std::invoke_result_t<MakeState&>;
    struct Numbered {
        std::size_t chunk = 0;
        std::optional<std::invoke_result_t<Work&, State&, std::size_t>> result;
    };
    std::size_t next = 0;
    RunOrderedParallel<Numbered>(
        ParallelPlan{.jobs = jobs},
        [&](Numbered& n) {
            n.chunk = next;
            return next++ < chunkCount;
        },
        makeState, [&](State& state, Numbered& n) { n.result.emplace(work(state, n.chunk)); },
        [&](Numbered& n) { consume(std::move(*n.result)); });
}
