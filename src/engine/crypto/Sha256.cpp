#include "engine/crypto/Sha256.h"

#include <openssl/sha.h>

namespace engine {

std::array<std::uint8_t, 32> Sha256(std::span<const std::byte> bytes) {
    static_assert(SHA256_DIGEST_LENGTH == 32);
    std::array<std::uint8_t, 32> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data());
    return digest;
}

}  // namespace engine
