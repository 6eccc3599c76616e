#pragma once

// Shared by the runner and the cold-start yardstick, which report it at their first frame.

#include <cstdlib>
#include <fstream>
#include <string>

/// The process's peak resident memory so far (VmHWM), in KiB; 0 where the system does not say.
inline long peakMemoryKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return 0;
}
