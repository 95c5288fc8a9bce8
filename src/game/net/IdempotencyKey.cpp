/*
 * Builds a random UUID from two 64-bit draws of one shared generator, overwriting the version and
 * variant bits before the hex digits are written.
 */
#include "game/net/IdempotencyKey.h"

#include <mutex>
#include <random>

namespace game {

std::string IdempotencyKey::New() {
    static std::mutex mutex;
    static std::mt19937_64 generator{std::random_device{}()};
    std::uint64_t high = 0, low = 0;
    {
        // The generator is shared by all threads, so both draws happen under the lock.
        const std::lock_guard lock(mutex);
        high = generator();
        low = generator();
    }
    high = (high & ~std::uint64_t{0xF000}) | 0x4000;                        // version 4
    low = (low & ~(std::uint64_t{0xC} << 60)) | (std::uint64_t{0x8} << 60);  // variant 10
    static constexpr char Digits[] = "0123456789abcdef";
    std::string key;
    auto append = [&key](std::uint64_t bits, int from, int to) {
        // Digits count from 16 at the top down to 1, and `to` is excluded: 16 to 8 writes the
        // upper eight.
        for (int nibble = from; nibble > to; --nibble) key += Digits[(bits >> (nibble * 4 - 4)) & 0xF];
    };
    append(high, 16, 8);
    key += '-';
    append(high, 8, 4);
    key += '-';
    append(high, 4, 0);
    key += '-';
    append(low, 16, 12);
    key += '-';
    append(low, 12, 0);
    return key;
}

}  // namespace game
