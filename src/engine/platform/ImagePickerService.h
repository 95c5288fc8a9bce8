#pragma once

#include <functional>
#include <string>

#include "base/Result.h"

namespace engine {

// Lets the player choose a picture from the device's gallery.
class ImagePickerService {
public:
    struct Request {
        std::string title = "Select Image";
        std::string outputFileName = "unimgpicker";
        int maxSidePixels = 1024;
    };

    // The local path of the chosen picture, or why there is none (cancelled, unavailable).
    using Callback = std::function<void(base::Result<std::string> path)>;

    virtual ~ImagePickerService() = default;

    virtual bool isAvailable() = 0;
    // Opens the picker. `callback` runs once, later, from Update() on the main thread; while a
    // pick is open, another Pick() fails at once through its callback (also from Update()).
    virtual void Pick(const Request& request, Callback callback) = 0;
    // Called once per frame: delivers finished picks.
    virtual void Update() = 0;
};

}  // namespace engine
