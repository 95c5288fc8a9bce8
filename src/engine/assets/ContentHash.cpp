/*
 * Shortens a SHA-256 digest to a 32-character hexadecimal text and checks that a text has this
 * form.
 */
#include "engine/assets/ContentHash.h"

#include "engine/crypto/Sha256.h"

namespace engine {

std::string ContentHash(std::span<const std::byte> bytes) {
    return ContentHashOfDigest(Sha256(bytes));
}

std::string ContentHashOfDigest(const Sha256Digest& digest) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(32);
    // Two digits for each of 16 bytes, high half first: 0xa7 becomes "a7".
    for (size_t i = 0; i < 16; ++i) {
        text.push_back(Digits[digest[i] >> 4]);
        text.push_back(Digits[digest[i] & 0x0f]);
    }
    return text;
}

bool IsContentHash(std::string_view text) {
    if (text.size() != 32) return false;
    // Upper case is refused, so one hash has one spelling.
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

}  // namespace engine
