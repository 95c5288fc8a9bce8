#include "game/External/CryptUtil.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

#include "base/Log.h"

namespace External {
namespace {

struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

const unsigned char* KeyBytes(std::string_view key) {
    return reinterpret_cast<const unsigned char*>(key.data());
}

}  // namespace

bool CryptUtil::IsValidKey(std::string_view key) {
    if (key.size() != KeyLength) return false;
    for (char c : key) {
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
    Bytes out(BlockLength + src.size() + BlockLength);
    if (RAND_bytes(out.data(), static_cast<int>(BlockLength)) != 1) {
        return Error::Make(Error::Code::Unknown, "EncryptAES: the random source failed");
    }
    Context context(EVP_CIPHER_CTX_new());
    int written = 0;
    int finalWritten = 0;
    if (!context ||
        EVP_EncryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, KeyBytes(key), out.data()) !=
            1 ||
        EVP_EncryptUpdate(context.get(), out.data() + BlockLength, &written, src.data(),
                          static_cast<int>(src.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), out.data() + BlockLength + written, &finalWritten) !=
            1) {
        return Error::Make(Error::Code::Unknown, "EncryptAES: the cipher failed");
    }
    out.resize(BlockLength + static_cast<size_t>(written + finalWritten));
    return out;
}

std::optional<CryptUtil::Bytes> CryptUtil::DecryptAES(std::span<const std::uint8_t> src,
                                                      std::string_view key) {
    if (!IsValidKey(key)) {
        base::Log::Error("DecryptAES: the key must be 16 ASCII characters");
        return std::nullopt;
    }
    // An IV and at least one whole block; anything else cannot be ours.
    if (src.size() < 2 * BlockLength || (src.size() - BlockLength) % BlockLength != 0) {
        base::Log::Error("DecryptAES: the data is not an IV followed by whole blocks");
        return std::nullopt;
    }
    const std::span<const std::uint8_t> iv = src.first(BlockLength);
    const std::span<const std::uint8_t> cipherText = src.subspan(BlockLength);
    Bytes out(cipherText.size() + BlockLength);
    Context context(EVP_CIPHER_CTX_new());
    int written = 0;
    int finalWritten = 0;
    if (!context ||
        EVP_DecryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, KeyBytes(key), iv.data()) !=
            1 ||
        EVP_DecryptUpdate(context.get(), out.data(), &written, cipherText.data(),
                          static_cast<int>(cipherText.size())) != 1 ||
        EVP_DecryptFinal_ex(context.get(), out.data() + written, &finalWritten) != 1) {
        base::Log::Error("DecryptAES: wrong key or bad padding");
        return std::nullopt;
    }
    out.resize(static_cast<size_t>(written + finalWritten));
    return out;
}

}  // namespace External
