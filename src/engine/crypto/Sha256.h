#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

// The SHA-256 digest of some bytes.
std::array<std::uint8_t, 32> Sha256(std::span<const std::byte> bytes);

}  // namespace engine
