#pragma once

#include <string>
#include <vector>

namespace engine {

// Which cameras the desktop camera service lists.
struct DesktopCameraOptions {
    // A camera made from a GStreamer source description instead of a device, listed after the
    // devices (tests use "videotestsrc"). The description is the program's own, never input.
    struct ExtraSource {
        std::string name;
        std::string description;
        bool isFrontFacing = false;
    };

    enum class Devices { Listed, Ignored, Num };

    std::vector<ExtraSource> extraSources;
    Devices devices = Devices::Listed;
};

}  // namespace engine
