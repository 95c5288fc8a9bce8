#include "engine/crypto/Sha256Follower.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "base/WorkerThreads.h"

namespace engine {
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

class Sha256FollowerTest : public testing::TestWithParam<Filling> {};

// The buffer is filled the way a download fills it, piece by piece, moving when it outgrows
// its room: the digest is always that of the whole, and the follower starts again empty.
TEST_P(Sha256FollowerTest, GivesTheDigestOfTheWholeBufferHoweverItIsFilled) {
    const Filling filling = GetParam();
    const std::vector<std::byte> whole = Pattern(filling.total);
    Sha256Follower follower;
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
        EXPECT_EQ(follower.Finish(), Sha256(whole)) << "round " << round;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fillings, Sha256FollowerTest,
    testing::Values(Filling{"Empty", 0, 1, true}, Filling{"OnePiece", 100, 100, true},
                    Filling{"SmallPiecesInPlace", 3 * 1024 * 1024 + 17, 16 * 1024, true},
                    Filling{"OddPiecesMoving", 3 * 1024 * 1024 + 17, 7001, false}),
    [](const testing::TestParamInfo<Filling>& info) { return std::string(info.param.name); });

// A follower dropped half-way (an aborted download) stops its worker without waiting for more.
TEST(Sha256FollowerLifetimeTest, DestroyedBeforeTheEndStops) {
    const std::vector<std::byte> bytes = Pattern(4 * 1024 * 1024);
    auto follower = std::make_unique<Sha256Follower>();
    follower->Follow({bytes.data(), bytes.size() / 2});
    follower.reset();
    SUCCEED();
}

// With every shared worker busy elsewhere, the digest is still ready at once: the follower
// hashes what is left itself instead of waiting behind the other work.
TEST(Sha256FollowerLifetimeTest, BusyWorkersDoNotHoldUpTheDigest) {
    // Shared with the jobs, which may still be waking up when the test ends.
    struct Gate {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
    };
    auto gate = std::make_shared<Gate>();
    for (int i = 0; i < 4; ++i) {
        base::WorkerThreads::Shared().Post([gate] {
            std::unique_lock lock(gate->mutex);
            gate->opened.wait(lock, [&] { return gate->open; });
        });
    }
    const std::vector<std::byte> bytes = Pattern(2 * 1024 * 1024);
    Sha256Follower follower;
    follower.Follow({bytes.data(), bytes.size() / 2});
    follower.Follow(bytes);
    EXPECT_EQ(follower.Finish(), Sha256(bytes));
    {
        std::lock_guard lock(gate->mutex);
        gate->open = true;
    }
    gate->opened.notify_all();
}

}  // namespace
}  // namespace engine
