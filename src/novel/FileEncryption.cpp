#include "novel/FileEncryption.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace novel {

using base::Error;

namespace {

constexpr size_t KeySize = 16;
constexpr size_t IvSize = 16;

struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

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
    unsigned char iv[IvSize];
    if (RAND_bytes(iv, IvSize) != 1) {
        return Error::Make(Error::Code::IoError, "no random bytes for the IV");
    }
    Context context(EVP_CIPHER_CTX_new());
    std::string out(IvSize + plain.size() + 16, '\0');
    std::copy(iv, iv + IvSize, out.begin());
    auto* output = reinterpret_cast<unsigned char*>(out.data()) + IvSize;
    int written = 0;
    int final = 0;
    if (!context ||
        EVP_EncryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr,
                           reinterpret_cast<const unsigned char*>(m_keyBytes.data()), iv) != 1 ||
        EVP_EncryptUpdate(context.get(), output, &written,
                          reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), output + written, &final) != 1) {
        return Error::Make(Error::Code::Unknown, "encryption failed");
    }
    out.resize(IvSize + static_cast<size_t>(written + final));
    return out;
}

base::Result<std::string> FileEncryption::Decrypt(std::string_view encrypted) {
    if (auto status = RefreshKey(); !status) return status.error();
    if (encrypted.size() < IvSize + 16 || (encrypted.size() - IvSize) % 16 != 0) {
        return Error::Make(Error::Code::BadData, "encrypted file has a bad length");
    }
    const auto* iv = reinterpret_cast<const unsigned char*>(encrypted.data());
    const auto* input = iv + IvSize;
    const int inputSize = static_cast<int>(encrypted.size() - IvSize);
    Context context(EVP_CIPHER_CTX_new());
    std::string out(static_cast<size_t>(inputSize) + 16, '\0');
    auto* output = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    int final = 0;
    if (!context ||
        EVP_DecryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr,
                           reinterpret_cast<const unsigned char*>(m_keyBytes.data()), iv) != 1 ||
        EVP_DecryptUpdate(context.get(), output, &written, input, inputSize) != 1 ||
        EVP_DecryptFinal_ex(context.get(), output + written, &final) != 1) {
        return Error::Make(Error::Code::BadData, "the file does not decrypt with this key");
    }
    out.resize(static_cast<size_t>(written + final));
    return out;
}

}  // namespace novel
