#pragma once
// A process-wide memo of a pure function's results, safe to use from many threads at once and
// bounded in memory: keys are spread over shards, each with its own lock, and a shard that
// reaches its share of the capacity is emptied before it takes the next key. The cached value is
// the one the function gives, so a lookup never changes a result, only its cost.
#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <unordered_map>

template <typename Value, std::size_t kCapacity, std::size_t kShards = 16>
class SharedCache {
public:
    // The value for `key`, computed by `compute()` when it is not kept. Two threads missing the
    // same key at once both compute it, and both results are the same.
    template <typename Compute>
    Value Get(uint64_t key, Compute&& compute)
    {
        Shard& shard = shards_[Mix(key) % kShards];
        {
            const std::lock_guard lock(shard.mutex);
            const auto found = shard.values.find(key);
            if (found != shard.values.end()) return found->second;
        }
        // Computed without the lock, so other threads' look-ups do not wait for it.
        const Value value = compute();
        const std::lock_guard lock(shard.mutex);
        if (shard.values.size() >= kPerShard) shard.values.clear();
        shard.values.emplace(key, value);
        return value;
    }

    // Values kept now, over all shards.
    std::size_t size()
    {
        std::size_t n = 0;
        for (Shard& shard : shards_) {
            const std::lock_guard lock(shard.mutex);
            n += shard.values.size();
        }
        return n;
    }

    static constexpr std::size_t capacity() { return kPerShard * kShards; }

private:
    static constexpr std::size_t kPerShard = (kCapacity + kShards - 1) / kShards;

    // Neighbouring keys (years, day counts) land in different shards.
    static uint64_t Mix(uint64_t key)
    {
        key ^= key >> 33;
        key *= 0xff51afd7ed558ccdull;
        key ^= key >> 33;
        return key;
    }

    struct Shard {
        std::mutex mutex;
        std::unordered_map<uint64_t, Value> values;
    };
    std::array<Shard, kShards> shards_;
};
