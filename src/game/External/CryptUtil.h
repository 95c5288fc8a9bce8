#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/Result.h"

namespace External {

// The save files' cipher: AES-128 in CBC mode with PKCS#7 padding. The key is the 16 ASCII
// characters of a key string, taken as bytes; every encryption draws a fresh random IV and
// returns it in front of the ciphertext.
class CryptUtil {
public:
    using Bytes = std::vector<std::uint8_t>;

    static constexpr size_t KeyLength = 16;

    // True for exactly 16 printable ASCII characters. Other lengths would ask for a block size
    // AES does not have, so they are refused rather than padded or cut.
    static bool IsValidKey(std::string_view key);

    // IV ∥ ciphertext. Fails (and writes nothing usable) on an invalid key or when the cipher or
    // the random source fails; a save must then keep the old file rather than write half a file.
    static base::Result<Bytes> EncryptAES(std::span<const std::uint8_t> src, std::string_view key);

    // The plain bytes, or nothing (with the reason in the log) on an invalid key, a text too
    // short to hold an IV and one block, or a wrong key or bad padding.
    static std::optional<Bytes> DecryptAES(std::span<const std::uint8_t> src, std::string_view key);
};

}  // namespace External
