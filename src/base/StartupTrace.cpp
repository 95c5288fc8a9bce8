#include "base/StartupTrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "base/Log.h"

namespace base {
namespace {

double NowSinceEpoch() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The process's start in seconds since the epoch, from the kernel's boot-relative start tick.
double ProcessStartSinceEpoch() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the command name, which is in parentheses and may hold spaces.
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return NowSinceEpoch();
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    unsigned long long startTicks = 0;
    // Field 22 overall is the start time; the state is field 3, the first one here.
    for (int index = 3; index <= 22 && fields >> field; ++index) {
        if (index == 22) startTicks = std::stoull(field);
    }
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const double sinceBoot = static_cast<double>(boot.tv_sec) + boot.tv_nsec * 1e-9;
    const double started = static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return NowSinceEpoch() - (sinceBoot - started);
}

double LaunchMoment() {
    if (const char* launch = std::getenv("TOBIRUNE_LAUNCH_TIME"); launch && *launch) {
        return std::strtod(launch, nullptr);
    }
    return ProcessStartSinceEpoch();
}

}  // namespace

bool StartupTrace::enabled() {
    static const bool on = [] {
        const char* value = std::getenv("TOBIRUNE_STARTUP_TRACE");
        return value && *value && std::string_view(value) != "0";
    }();
    return on;
}

double StartupTrace::SinceLaunchSeconds() {
    static const double launch = LaunchMoment();
    return NowSinceEpoch() - launch;
}

void StartupTrace::Mark(std::string_view phase) {
    if (!enabled()) return;
    char line[160];
    std::snprintf(line, sizeof line, "startup %.*s since_launch_s=%.4f cpu_s=%.4f",
                  static_cast<int>(phase.size()), phase.data(), SinceLaunchSeconds(),
                  static_cast<double>(std::clock()) / CLOCKS_PER_SEC);
    Log::Info(line);
}

}  // namespace base
