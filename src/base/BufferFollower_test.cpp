#include "base/BufferFollower.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/WorkerThreads.h"

namespace base {
namespace {

std::vector<std::byte> Pattern(size_t size) {
    std::vector<std::byte> bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::byte>(i * 131 + i / 977);
    return bytes;
}

struct Filling {
    const char* name;
    size_t total;
    size_t piece;
    bool reserved;  // room for the whole up front; else the buffer moves as it grows
};

class BufferFollowerTest : public testing::TestWithParam<Filling> {};

// The buffer is filled the way a download fills it, piece by piece, moving when it outgrows
// its room: the consumer gets every byte once, in order, and a restart begins a new buffer.
TEST_P(BufferFollowerTest, ConsumesEveryByteOnceInOrderHoweverTheBufferIsFilled) {
    const Filling filling = GetParam();
    const std::vector<std::byte> whole = Pattern(filling.total);
    std::vector<std::byte> consumed;  // touched by one thread at a time, read after CatchUp
    BufferFollower follower([&consumed](std::span<const std::byte> bytes) {
        consumed.insert(consumed.end(), bytes.begin(), bytes.end());
    });
    for (int round = 0; round < 2; ++round) {
        std::vector<std::byte> buffer;
        if (filling.reserved) buffer.reserve(filling.total);
        for (size_t at = 0; at < whole.size(); at += filling.piece) {
            const size_t end = std::min(whole.size(), at + filling.piece);
            if (buffer.size() + (end - at) > buffer.capacity()) follower.CatchUp();
            buffer.insert(buffer.end(), whole.begin() + static_cast<std::ptrdiff_t>(at),
                          whole.begin() + static_cast<std::ptrdiff_t>(end));
            follower.Follow(buffer);
        }
        follower.Restart();
        EXPECT_TRUE(consumed == whole) << "round " << round;
        consumed.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fillings, BufferFollowerTest,
    testing::Values(Filling{"Empty", 0, 1, true}, Filling{"OnePiece", 100, 100, true},
                    Filling{"SmallPiecesInPlace", 3 * 1024 * 1024 + 17, 16 * 1024, true},
                    Filling{"OddPiecesMoving", 3 * 1024 * 1024 + 17, 7001, false}),
    [](const testing::TestParamInfo<Filling>& info) { return std::string(info.param.name); });

// With every shared worker busy elsewhere, CatchUp() does not wait behind that work: it
// consumes the rest itself.
TEST(BufferFollowerWorkersTest, BusyWorkersDoNotHoldUpCatchUp) {
    // Shared with the jobs, which may still be waking up when the test ends.
    struct Gate {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
    };
    auto gate = std::make_shared<Gate>();
    for (int i = 0; i < 4; ++i) {
        WorkerThreads::Shared().Post([gate] {
            std::unique_lock lock(gate->mutex);
            gate->opened.wait(lock, [&] { return gate->open; });
        });
    }
    const std::vector<std::byte> bytes = Pattern(2 * 1024 * 1024);
    size_t consumed = 0;
    BufferFollower follower(
        [&consumed](std::span<const std::byte> piece) { consumed += piece.size(); });
    follower.Follow({bytes.data(), bytes.size() / 2});
    follower.Follow(bytes);
    follower.CatchUp();
    EXPECT_EQ(consumed, bytes.size());
    {
        std::lock_guard lock(gate->mutex);
        gate->open = true;
    }
    gate->opened.notify_all();
}

// A follower dropped half-way (an aborted download) never calls its consumer afterwards, even
// for a job still queued.
TEST(BufferFollowerWorkersTest, NothingIsConsumedAfterTheFollowerIsGone) {
    const std::vector<std::byte> bytes = Pattern(4 * 1024 * 1024);
    auto alive = std::make_shared<bool>(true);
    auto calledAfter = std::make_shared<bool>(false);
    auto follower =
        std::make_unique<BufferFollower>([alive, calledAfter](std::span<const std::byte>) {
            if (!*alive) *calledAfter = true;
        });
    follower->Follow({bytes.data(), bytes.size() / 2});
    follower.reset();
    *alive = false;
    // Whatever was queued has run once the pool has worked through a job posted after it.
    std::mutex mutex;
    std::condition_variable done;
    bool drained = false;
    WorkerThreads::Shared().Post([&] {
        std::lock_guard lock(mutex);
        drained = true;
        done.notify_all();
    });
    std::unique_lock lock(mutex);
    done.wait(lock, [&] { return drained; });
    EXPECT_FALSE(*calledAfter);
}

}  // namespace
}  // namespace base
