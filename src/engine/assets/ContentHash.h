#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "engine/crypto/Sha256.h"

namespace engine {

// The 128-bit content hash of a bundle: the first 16 bytes of the SHA-256 of its file, written
// as 32 lowercase hexadecimal characters. Equal bytes give equal hashes, so a rebuild of
// unchanged content keeps every hash and the caches stay valid.
std::string ContentHash(std::span<const std::byte> bytes);
// The same hash from the SHA-256 digest of the file, for bytes hashed as they arrived.
std::string ContentHashOfDigest(const Sha256Digest& digest);

// True for exactly 32 lowercase hexadecimal characters.
bool IsContentHash(std::string_view text);

}  // namespace engine
