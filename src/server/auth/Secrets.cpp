/*
 * Creates random ids, access keys and transfer codes, and hashes and compares text. The generators
 * draw from RandomBytes, which ends the process if OpenSSL cannot deliver. Ids and keys are
 * written through Hex, while digits and code symbols are picked from the bytes by remainder, after
 * dropping values that would favour some symbols.
 */
#include "server/auth/Secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cstdlib>
#include <vector>

namespace server {

namespace {
std::vector<unsigned char> RandomBytes(size_t count) {
    std::vector<unsigned char> bytes(count);
    if (RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) {
        // Without a working generator no secret can be made safely.
        std::abort();
    }
    return bytes;
}

std::string Hex(const unsigned char* bytes, size_t count) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (size_t i = 0; i < count; ++i) {
        // High half first: 0xa7 becomes "a7".
        text.push_back(Digits[bytes[i] >> 4]);
        text.push_back(Digits[bytes[i] & 0x0f]);
    }
    return text;
}
}  // namespace

std::string Secrets::NewUserId() {
    auto bytes = RandomBytes(16);
    // Sets the UUID version to 4 and, on the next line, the variant bits: 0xb3 becomes 0x43, and
    // 0xff in byte 8 becomes 0xbf.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3f) | 0x80);
    const std::string hex = Hex(bytes.data(), bytes.size());
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" +
           hex.substr(16, 4) + "-" + hex.substr(20, 12);
}

std::string Secrets::NewSimpleId() {
    std::string digits;
    while (digits.size() < 10) {
        for (unsigned char byte : RandomBytes(16)) {
            // 0 to 249 holds each remainder 25 times; 250 to 255 would give 0 to 5 one extra
            // chance.
            if (byte >= 250) continue;  // keeps the digits uniform
            const char digit = static_cast<char>('0' + byte % 10);
            // No leading zero, so the id keeps its ten digits even when read as a number.
            if (digits.empty() && digit == '0') continue;
            if (digits.size() < 10) digits.push_back(digit);
        }
    }
    return digits;
}

std::string Secrets::NewAccessKey() {
    const auto bytes = RandomBytes(32);
    return Hex(bytes.data(), bytes.size());
}

std::string Secrets::NewTransferCode() {
    // I, L, O, 0 and 1 are left out, being easy to misread.
    static constexpr char Alphabet[] = "ABCDEFGHJKMNPQRSTUVWXYZ23456789";
    static_assert(sizeof(Alphabet) - 1 == 31);
    std::string code;
    while (code.size() < 12) {
        for (unsigned char byte : RandomBytes(16)) {
            if (byte >= 248) continue;  // 248 = 8 * 31: keeps the symbols uniform
            if (code.size() < 12) code.push_back(Alphabet[byte % 31]);
        }
    }
    return code;
}

// Turns "abcd-ef 23" into "ABCDEF23". Length and alphabet are not checked, so other characters
// pass through unchanged.
std::string Secrets::NormaliseTransferCode(std::string_view typed) {
    std::string code;
    for (char c : typed) {
        if (c == ' ' || c == '-') continue;
        code.push_back((c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c);
    }
    return code;
}

std::string Secrets::HashAccessKey(std::string_view accessKey) { return Sha256Hex(accessKey); }

std::string Secrets::Sha256Hex(std::string_view text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr);
    return Hex(digest.data(), length);
}

bool Secrets::ConstantTimeEquals(std::string_view a, std::string_view b) {
    // CRYPTO_memcmp reads the same number of bytes from both sides, so unequal lengths must be
    // turned away first.
    if (a.size() != b.size()) return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace server
