#pragma once

#include <cstdint>
#include <string>

// Memory this process can still take, in bytes: the least of what the machine has
// available, what the process's limits on its address space and on its data leave, and
// what the memory limits of the control groups it runs in leave. Under overcommit an
// allocation beyond it may well succeed, and the kernel's out-of-memory killer end the
// program later: whatever may grow large asks here first.
std::uint64_t AvailableMemoryBytes();

// What the memory limits of the process's control groups leave, read from `cgroupFile`
// (as /proc/self/cgroup) and `mountInfoFile` (as /proc/self/mountinfo): for each group from
// the process's own up to the root of its hierarchy, cgroup v2 (memory.max) and v1
// (memory.limit_in_bytes), its limit less what it holds, file pages it can drop
// (inactive_file) not counted; the least of those. UINT64_MAX when no group is limited.
std::uint64_t CgroupRoomBytes(const std::string& cgroupFile, const std::string& mountInfoFile);
