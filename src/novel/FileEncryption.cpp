/*
 * Encrypts and decrypts whole byte strings with a key fetched anew for each operation. Both
 * directions first go through RefreshKey, which asks the provider, adopts a changed key and fills
 * the key bytes if they are missing; only then does the cipher run. Failures travel back as error
 * results.
 */
#include "novel/FileEncryption.h"

#include <cstdint>
#include <span>

#include "engine/crypto/Aes128Cbc.h"

namespace novel {

using base::Error;

namespace {

constexpr size_t KeySize = engine::Aes128Cbc::KeyLength;

// The span only views the text, which must outlive it.
std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string TextOf(const engine::Aes128Cbc::Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

}  // namespace

base::Status FileEncryption::RefreshKey() {
    if (!m_provider) {
        return Error::Make(Error::Code::InvalidArgument, "file encryption has no key provider");
    }
    std::string key = m_provider();
    if (key != m_keyString) {
        m_keyString = std::move(key);
        m_keyBytes.clear();
    }
    // Empty bytes mean "not derived yet". A key of the wrong length never fills them, so every
    // later call fails here until the provider returns one of 16 bytes.
    if (m_keyBytes.empty()) {
        if (m_keyString.size() != KeySize) {
            return Error::Make(
                Error::Code::InvalidArgument,
                "the file key must be 16 bytes, not " + std::to_string(m_keyString.size()));
        }
        m_keyBytes = m_keyString;
        ++m_keyDerivations;
    }
    return base::Ok();
}

base::Result<std::string> FileEncryption::Encrypt(std::string_view plain) {
    if (auto status = RefreshKey(); !status) return status.error();
    auto sealed = engine::Aes128Cbc::Encrypt(BytesOf(plain), m_keyBytes);
    if (!sealed) return sealed.error();
    return TextOf(*sealed);
}

base::Result<std::string> FileEncryption::Decrypt(std::string_view encrypted) {
    if (auto status = RefreshKey(); !status) return status.error();
    auto plain = engine::Aes128Cbc::Decrypt(BytesOf(encrypted), m_keyBytes);
    if (!plain) {
        // Keeps the cipher's error code, so callers can still tell BadData from a key problem.
        return Error::Make(plain.error().code,
                           "the file does not decrypt: " + plain.error().message);
    }
    return TextOf(*plain);
}

}  // namespace novel
