#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace engine {

// AES-128 in CBC mode with PKCS#7 padding, the cipher of saved files and encrypted scenario
// sheets. A sealed text is the 16-byte IV followed by the ciphertext, as `openssl enc
// -aes-128-cbc` writes it with -K and -iv; the key is 16 raw bytes (callers pass the bytes of
// their key string).
class Aes128Cbc {
public:
    using Bytes = std::vector<std::uint8_t>;

    static constexpr std::size_t KeyLength = 16;
    static constexpr std::size_t BlockLength = 16;

    // IV ∥ ciphertext under a fresh random IV. Fails with InvalidArgument on a key that is not
    // 16 bytes, IoError when the random source fails, Unknown when the cipher does.
    static base::Result<Bytes> Encrypt(std::span<const std::uint8_t> plain, std::string_view key);
    // The same under a given IV, for known-answer checks; fails with InvalidArgument on an IV
    // that is not 16 bytes.
    static base::Result<Bytes> Encrypt(std::span<const std::uint8_t> plain, std::string_view key,
                                       std::span<const std::uint8_t> iv);

    // The plain bytes. Fails with InvalidArgument on a key that is not 16 bytes, and with
    // BadData on a text that is not an IV and whole blocks, or on a wrong key or bad padding.
    static base::Result<Bytes> Decrypt(std::span<const std::uint8_t> sealed, std::string_view key);
};

}  // namespace engine
