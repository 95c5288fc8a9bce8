#pragma once

#include <fstream>
#include <string>

namespace base {

// The process's peak resident memory for benchmarks that report more than one figure: each
// starts the count afresh, so no figure carries the peak of an earlier one. Linux only (the
// kernel's high-water mark, reset through /proc/self/clear_refs); 0 where it cannot be read.
class PeakMemory {
public:
    // Starts the high-water mark again from what is resident now.
    static void Reset() { std::ofstream("/proc/self/clear_refs") << "5"; }
    // The highest resident size since the start or the last Reset, in MiB.
    static double ResidentMiB() {
        std::ifstream status("/proc/self/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
        }
        return 0.0;
    }
};

}  // namespace base
