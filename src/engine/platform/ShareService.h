#pragma once

#include <string>

#include "base/Result.h"

namespace engine {

// Hands a text, a link and a picture to the system's share sheet.
class ShareService {
public:
    virtual ~ShareService() = default;

    // Fails when the picture cannot be read or handed over.
    virtual base::Status Share(const std::string& text, const std::string& url,
                               const std::string& imagePath) = 0;
};

}  // namespace engine
