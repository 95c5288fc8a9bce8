#pragma once

#include <string>

#include "base/Result.h"

namespace engine {

// A certificate authority made on the spot and one server certificate it signed for
// 127.0.0.1 and "localhost", all as PEM text. Each call makes fresh keys, so two sets never
// trust each other.
struct TestCertificates {
    std::string caPem;
    std::string serverCertificatePem;
    std::string serverKeyPem;

    static base::Result<TestCertificates> Make(
        const std::string& authorityName = "Tobirune Test CA");

    // Writes caPem to `path` (the file a client names as its CA file).
    base::Status WriteCaFile(const std::string& path) const;
};

}  // namespace engine
