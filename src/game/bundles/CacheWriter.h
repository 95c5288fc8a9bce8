#pragma once

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "engine/assets/FileBytes.h"

namespace engine {
class BundleCache;
}

namespace game {

// Stores downloaded bundles in the cache on the shared worker threads, so that the next
// transfer does not wait for the disk. A name with a store still running must not be
// read or removed: callers ask isBusy(name) first, and Drain() before touching the whole cache.
// Only the main thread calls in; the workers touch nothing but their own files.
class CacheWriter {
public:
    CacheWriter() = default;
    ~CacheWriter() { Drain(); }
    CacheWriter(const CacheWriter&) = delete;
    CacheWriter& operator=(const CacheWriter&) = delete;

    // `cache` must outlive the store. The bytes are already known to have `hash` (they are not
    // hashed again) and are shared with the opened bundle, not copied.
    void Store(engine::BundleCache& cache, std::string name, std::string hash,
               std::shared_ptr<const engine::Bytes> bytes);
    // A store of that name is still running (finished ones are collected here).
    bool isBusy(std::string_view name);
    // Waits up to `timeout` for the running stores to end; true while some still run. A frame
    // loop waiting for the writes gives them up to a frame each time, so that a run on a
    // virtual clock does not race through its frames while the disk is still busy.
    bool WaitFor(std::chrono::milliseconds timeout);
    // The same for the store of one name.
    bool WaitFor(std::string_view name, std::chrono::milliseconds timeout);
    // Waits for every store; a failed one is logged (the bundle is fetched again next time).
    void Drain();

private:
    struct Pending {
        std::string name;
        std::future<base::Status> done;
    };
    void Collect(bool wait);
    // Waits up to `timeout` for the stores of `name` (all when empty); true while one runs.
    bool Await(std::string_view name, std::chrono::milliseconds timeout);

    std::vector<Pending> m_pending;
};

}  // namespace game
