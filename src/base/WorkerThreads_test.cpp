#include "base/WorkerThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace base {
namespace {

// Jobs posted from several threads all run, those still queued when the pool goes away too.
TEST(WorkerThreadsTest, RunsEveryJobPostedAlsoWhenDestroyedWithJobsQueued) {
    std::atomic<int> ran{0};
    {
        WorkerThreads pool(2);
        auto postMany = [&] {
            for (int i = 0; i < 500; ++i) {
                pool.Post([&ran] {
                    std::this_thread::yield();
                    ++ran;
                });
            }
        };
        std::thread other(postMany);
        postMany();
        other.join();
    }
    EXPECT_EQ(ran.load(), 1000);
}

}  // namespace
}  // namespace base
