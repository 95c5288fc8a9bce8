#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace engine {

using Sha256Digest = std::array<std::uint8_t, 32>;

// The SHA-256 digest of some bytes.
Sha256Digest Sha256(std::span<const std::byte> bytes);

// The SHA-256 digest of bytes that arrive in pieces (a download hashed as it is received): the
// same digest as Sha256 over all the pieces in order. Not copyable.
class Sha256Stream {
public:
    Sha256Stream();
    ~Sha256Stream();
    Sha256Stream(const Sha256Stream&) = delete;
    Sha256Stream& operator=(const Sha256Stream&) = delete;

    void Update(std::span<const std::byte> bytes);
    // The digest of everything given so far; the stream starts again empty.
    Sha256Digest Finish();

private:
    struct Context;
    std::unique_ptr<Context> m_context;
};

}  // namespace engine
