#pragma once

#include <string>

#include "base/Result.h"

namespace server {

// Files of a development TLS setup: a self-signed CA that clients trust, and a server
// certificate for 127.0.0.1, ::1 and localhost signed by it.
struct DevTlsFiles {
    std::string caPath;    // DIR/ca.pem
    std::string certPath;  // DIR/server.pem
    std::string keyPath;   // DIR/server.key (mode 0600)
};

// Makes the files in `dir` unless they are all there already; the folder is created.
base::Result<DevTlsFiles> EnsureDevTls(const std::string& dir);

}  // namespace server
