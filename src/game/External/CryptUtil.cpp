/*
 * Puts a key check in front of the AES-128 CBC cipher, in both directions. Failures are reported
 * differently: EncryptAES returns an Error for its caller to pass on, while DecryptAES logs the
 * reason and returns an empty optional.
 */
#include "game/External/CryptUtil.h"

#include "base/Log.h"
#include "engine/crypto/Aes128Cbc.h"

namespace External {

bool CryptUtil::IsValidKey(std::string_view key) {
    if (key.size() != KeyLength) return false;
    for (char c : key) {
        // Holds whether char is signed or not: a byte above 0x7f is either negative, and so below
        // 0x20, or above 0x7e.
        if (c < 0x20 || c > 0x7e) return false;
    }
    return true;
}

base::Result<CryptUtil::Bytes> CryptUtil::EncryptAES(std::span<const std::uint8_t> src,
                                                     std::string_view key) {
    using base::Error;
    if (!IsValidKey(key)) {
        return Error::Make(Error::Code::InvalidArgument,
                           "EncryptAES: the key must be 16 ASCII characters");
    }
    auto sealed = engine::Aes128Cbc::Encrypt(src, key);
    // Keeps the cipher's error code, so callers can still tell causes apart.
    if (!sealed) return Error::Make(sealed.error().code, "EncryptAES: " + sealed.error().message);
    return std::move(sealed).value();
}

std::optional<CryptUtil::Bytes> CryptUtil::DecryptAES(std::span<const std::uint8_t> src,
                                                      std::string_view key) {
    if (!IsValidKey(key)) {
        base::Log::Error("DecryptAES: the key must be 16 ASCII characters");
        return std::nullopt;
    }
    auto plain = engine::Aes128Cbc::Decrypt(src, key);
    if (!plain) {
        base::Log::Error("DecryptAES: " + plain.error().message);
        return std::nullopt;
    }
    return std::move(plain).value();
}

}  // namespace External
