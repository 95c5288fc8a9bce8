/*
 * Hashes bytes with OpenSSL, either in one call or piece by piece through a stream that holds a
 * digest context between Update calls.
 */
#include "engine/crypto/Sha256.h"

#include <openssl/evp.h>
#include <openssl/sha.h>

#include <cassert>

namespace engine {

Sha256Digest Sha256(std::span<const std::byte> bytes) {
    // SHA256 writes through a bare pointer, so the digest array must have exactly its output size.
    static_assert(SHA256_DIGEST_LENGTH == 32);
    Sha256Digest digest{};
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data());
    return digest;
}

struct Sha256Stream::Context {
    struct Deleter {
        void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
    };
    std::unique_ptr<EVP_MD_CTX, Deleter> digest{EVP_MD_CTX_new()};
};

Sha256Stream::Sha256Stream() : m_context(std::make_unique<Context>()) {
    const int started = EVP_DigestInit_ex(m_context->digest.get(), EVP_sha256(), nullptr);
    assert(started == 1);
    (void)started;
}

// Defined here, where Context is complete, as the unique_ptr needs that to delete it.
Sha256Stream::~Sha256Stream() = default;

void Sha256Stream::Update(std::span<const std::byte> bytes) {
    EVP_DigestUpdate(m_context->digest.get(), bytes.data(), bytes.size());
}

Sha256Digest Sha256Stream::Finish() {
    Sha256Digest digest{};
    unsigned int length = 0;
    EVP_DigestFinal_ex(m_context->digest.get(), digest.data(), &length);
    // Final leaves the context unusable until it is initialised again; this makes the next Update
    // start a new digest.
    EVP_DigestInit_ex(m_context->digest.get(), EVP_sha256(), nullptr);
    return digest;
}

}  // namespace engine
