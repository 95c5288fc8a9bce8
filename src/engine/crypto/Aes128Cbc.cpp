/*
 * Seals bytes with OpenSSL's EVP interface into an IV plus ciphertext, and opens them again. The
 * Encrypt overload without an IV draws a random one and hands over to the other, which does the
 * work; Decrypt splits the IV off the front and reverses it. No state is kept between calls: a
 * cipher context lives for one call and is freed on every way out.
 */
#include "engine/crypto/Aes128Cbc.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <memory>
#include <string>

namespace engine {
namespace {

using base::Error;

struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

const unsigned char* KeyBytes(std::string_view key) {
    return reinterpret_cast<const unsigned char*>(key.data());
}

// The EVP init calls take the key as a bare pointer and read 16 bytes from it, so its length has
// to be settled before them.
base::Status CheckKey(std::string_view key) {
    if (key.size() == Aes128Cbc::KeyLength) return base::Ok();
    return Error::Make(Error::Code::InvalidArgument,
                       "the key must be 16 bytes, not " + std::to_string(key.size()));
}

}  // namespace

base::Result<Aes128Cbc::Bytes> Aes128Cbc::Encrypt(std::span<const std::uint8_t> plain,
                                                  std::string_view key) {
    if (auto status = CheckKey(key); !status) return status.error();
    std::uint8_t iv[BlockLength];
    if (RAND_bytes(iv, static_cast<int>(BlockLength)) != 1) {
        return Error::Make(Error::Code::IoError, "the random source failed");
    }
    return Encrypt(plain, key, iv);
}

base::Result<Aes128Cbc::Bytes> Aes128Cbc::Encrypt(std::span<const std::uint8_t> plain,
                                                  std::string_view key,
                                                  std::span<const std::uint8_t> iv) {
    if (auto status = CheckKey(key); !status) return status.error();
    if (iv.size() != BlockLength) {
        return Error::Make(Error::Code::InvalidArgument, "the IV must be 16 bytes");
    }
    // Padding adds one to sixteen bytes.
    Bytes out(BlockLength + plain.size() + BlockLength);
    // The IV travels in front, unencrypted, because Decrypt needs it to undo the first block.
    std::copy(iv.begin(), iv.end(), out.begin());
    Context context(EVP_CIPHER_CTX_new());
    int written = 0;
    int finalWritten = 0;
    // The chain stops at the first call that fails. Update writes the whole blocks and Final the
    // padded last one: 12 plain bytes give 0 written, then 16.
    if (!context ||
        EVP_EncryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, KeyBytes(key), iv.data()) !=
            1 ||
        EVP_EncryptUpdate(context.get(), out.data() + BlockLength, &written, plain.data(),
                          static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), out.data() + BlockLength + written, &finalWritten) !=
            1) {
        return Error::Make(Error::Code::Unknown, "the cipher failed");
    }
    // The buffer was sized for the worst case; for those 12 bytes it shrinks from 44 to 16 + 16 =
    // 32.
    out.resize(BlockLength + static_cast<std::size_t>(written + finalWritten));
    return out;
}

base::Result<Aes128Cbc::Bytes> Aes128Cbc::Decrypt(std::span<const std::uint8_t> sealed,
                                                  std::string_view key) {
    if (auto status = CheckKey(key); !status) return status.error();
    // An IV and at least one whole block; anything else was not sealed here.
    if (sealed.size() < 2 * BlockLength || (sealed.size() - BlockLength) % BlockLength != 0) {
        return Error::Make(Error::Code::BadData, "the data is not an IV followed by whole blocks");
    }
    const std::span<const std::uint8_t> iv = sealed.first(BlockLength);
    const std::span<const std::uint8_t> cipherText = sealed.subspan(BlockLength);
    // OpenSSL may ask for a block of room beyond the input length during Update.
    Bytes out(cipherText.size() + BlockLength);
    Context context(EVP_CIPHER_CTX_new());
    int written = 0;
    int finalWritten = 0;
    // Update holds back the last block; Final checks its padding and strips it.
    if (!context ||
        EVP_DecryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, KeyBytes(key), iv.data()) !=
            1 ||
        EVP_DecryptUpdate(context.get(), out.data(), &written, cipherText.data(),
                          static_cast<int>(cipherText.size())) != 1 ||
        EVP_DecryptFinal_ex(context.get(), out.data() + written, &finalWritten) != 1) {
        // Blocks already decrypted are dropped with the buffer, so a failure hands out no partial
        // text.
        return Error::Make(Error::Code::BadData, "wrong key or bad padding");
    }
    out.resize(static_cast<std::size_t>(written + finalWritten));
    return out;
}

}  // namespace engine
