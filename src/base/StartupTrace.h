#pragma once

#include <string_view>

namespace base {

// Phase times of one launch, to see where start-up goes. With $TOBIRUNE_STARTUP_TRACE set (to
// anything but "" or "0") each Mark logs "startup PHASE since_launch_s=S cpu_s=C": seconds since
// the moment in $TOBIRUNE_LAUNCH_TIME (seconds since the epoch, as bash's $EPOCHREALTIME), or
// since the process started when that is unset, and the process's CPU seconds. Off, a Mark costs
// one flag test.
class StartupTrace {
public:
    static bool enabled();
    static void Mark(std::string_view phase);
    // Seconds since the launch moment, as Mark reports it.
    static double SinceLaunchSeconds();
};

}  // namespace base
