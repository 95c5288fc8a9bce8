#pragma once

#include <string>
#include <vector>

#include "base/Result.h"

namespace game {

// The addresses of the in-app pages and the sites allowed to talk to the game, read from
// "config/web.json" in the read-only data folder:
//   {"supportUrl": "web/Support.html", "termsUrl": "web/TermsOfService.html",
//    "trustedOrigins": ["https://support.tobirune.example"]}
// An address is a web address ("https://…") or a local page under the read-only data folder.
struct WebPageSettings {
    static constexpr const char* File = "config/web.json";

    std::string supportUrl = "web/Support.html";
    std::string termsUrl = "web/TermsOfService.html";
    // https origins whose main-frame pages may send messages and stay in the view; the game's
    // local pages always may.
    std::vector<std::string> trustedOrigins;

    // Reads `path`; a missing member keeps its default. Fails, naming the file, when it is
    // missing, not JSON or has a member of the wrong type.
    static base::Result<WebPageSettings> Load(const std::string& path);
};

}  // namespace game
