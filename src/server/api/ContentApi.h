#pragma once

#include <string>

#include "server/http/HttpMessage.h"

namespace server {

// Static content under "/AssetBundle/": the file at DIR + path. No path leaves DIR: ".."
// segments are refused outright, and a resolved path (symbolic links followed) must stay inside.
class ContentApi {
public:
    static HttpResponse Serve(const std::string& contentDir, const std::string& requestPath);
};

}  // namespace server
