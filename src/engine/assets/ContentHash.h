#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// The 128-bit content hash of a bundle: the first 16 bytes of the SHA-256 of its file, written
// as 32 lowercase hexadecimal characters. Equal bytes give equal hashes, so a rebuild of
// unchanged content keeps every hash and the caches stay valid.
std::string ContentHash(std::span<const std::byte> bytes);

// True for exactly 32 lowercase hexadecimal characters.
bool IsContentHash(std::string_view text);

}  // namespace engine
