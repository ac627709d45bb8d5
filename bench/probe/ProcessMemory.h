// The memory of the probe's own process, as the system tells it in /proc/self/status.
#pragma once

#include <cstdio>
#include <cstring>

namespace probe {

// The value of the status line with the key ("VmRSS" the resident memory now, "VmHWM" the
// largest so far), in KiB; 0 when it cannot be read.
inline long long StatusKiB(const char* key) {
    long long kib = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        const std::size_t n = std::strlen(key);
        while (std::fgets(line, sizeof line, status))
            if (std::strncmp(line, key, n) == 0 && line[n] == ':' && std::sscanf(line + n + 1, "%lld", &kib) == 1) break;
        std::fclose(status);
    }
    return kib;
}

}  // namespace probe
