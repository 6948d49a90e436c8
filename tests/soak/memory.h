/*
 * Asks the operating system how much physical memory this process holds now, or held at its peak,
 * and converts the answer to bytes where the system gives another unit.
 */
#pragma once

// Resident and peak memory of this process in bytes, -1 where the platform does not say.

#include <cstdint>

#if defined(__linux__)
#include <fstream>
#include <string>
#elif defined(__APPLE__)
#include <mach/mach.h>
#include <sys/resource.h>
#elif defined(_WIN32)
#include <psapi.h>
#include <windows.h>
#endif

inline std::int64_t ResidentBytes(bool peak = false)
{
#if defined(__linux__)
    std::ifstream status("/proc/self/status");
    const std::string key = peak ? "VmHWM:" : "VmRSS:";
    std::string word;
    // The file is read word by word, and the number follows its key: "VmRSS: 1234 kB" gives 1234 *
    // 1024 = 1263616 bytes.
    while (status >> word) {
        if (word == key) {
            std::int64_t kb = 0;
            status >> kb;
            return kb * 1024;
        }
    }
    return -1;
#elif defined(__APPLE__)
    // The peak comes from getrusage and the present size from task_info, so the two paths fail
    // independently.
    if (peak) {
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        return std::int64_t(usage.ru_maxrss); // bytes on macOS
    }
    mach_task_basic_info info {};
    mach_msg_type_number_t count = MACH_TASK_BASIC_INFO_COUNT;
    if (task_info(mach_task_self(), MACH_TASK_BASIC_INFO, task_info_t(&info), &count)
        != KERN_SUCCESS)
        return -1;
    return std::int64_t(info.resident_size);
#elif defined(_WIN32)
    // One call fills both figures, and peak only selects the field.
    PROCESS_MEMORY_COUNTERS counters {};
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return -1;
    return std::int64_t(peak ? counters.PeakWorkingSetSize : counters.WorkingSetSize);
#else
    (void)peak;
    return -1;
#endif
}
