#pragma once

#include <string>
#include <string_view>

#include "base/Result.h"

namespace engine {

// Where the game's server is and which certificate authority vouches for it, read from
// "content/config/client.json":
//   {"serverOrigin": "https://127.0.0.1:50002", "caFile": ""}
// Both members are optional; a missing one keeps its default.
struct ClientSettings {
    static constexpr std::string_view DefaultServerOrigin = "https://127.0.0.1:50002";

    // Scheme, host and port, no trailing slash. Always https: the requests carry the
    // player's access key.
    std::string serverOrigin{DefaultServerOrigin};
    // A PEM file of the authorities to trust instead of the system's store (the development
    // CA the local server writes); empty = the system's store. Absolute after Load().
    std::string caFile;

    // Reads `path`; a relative caFile is resolved against `baseFolder`. Fails, naming the
    // file, when it is missing, not JSON, has a member of the wrong type, or names an origin
    // that is not https. A trailing slash of the origin is dropped.
    static base::Result<ClientSettings> Load(const std::string& path,
                                             const std::string& baseFolder);
};

}  // namespace engine
