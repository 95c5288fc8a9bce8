#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/Result.h"

namespace novel {

// Encrypts the engine's own files (system data, saved games, encrypted sheets) with
// AES-128-CBC and PKCS#7 padding; each file starts with its random 16-byte IV.
//
// The key is not the engine's: before every use it asks its owner through the key provider.
// When the answer differs from the key string in use, the new string is adopted and the cached
// key bytes are discarded. The key bytes are the UTF-8 bytes of the string, which must be 16
// bytes long.
class FileEncryption {
public:
    using KeyProvider = std::function<std::string()>;

    void SetKeyProvider(KeyProvider provider) { m_provider = std::move(provider); }
    bool hasKeyProvider() const { return static_cast<bool>(m_provider); }

    // Fails with InvalidArgument without a provider or with a key that is not 16 bytes.
    base::Result<std::string> Encrypt(std::string_view plain);
    // Fails with BadData on a short, tampered or wrongly keyed file.
    base::Result<std::string> Decrypt(std::string_view encrypted);

    // The key string in use (after the last ask) and how often key bytes were derived, so
    // tests can see the cache at work.
    const std::string& keyString() const { return m_keyString; }
    int keyDerivations() const { return m_keyDerivations; }

private:
    base::Status RefreshKey();

    KeyProvider m_provider;
    std::string m_keyString;
    std::string m_keyBytes;  // empty when discarded
    int m_keyDerivations = 0;
};

}  // namespace novel
