#include "base/AvailableMemory.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::uint64_t kUnlimited = std::numeric_limits<std::uint64_t>::max();
// A cgroup v1 limit at or above this is the kernel's way of saying "none".
constexpr std::uint64_t kNoV1Limit = std::uint64_t{1} << 62;

// The value, in bytes, of the line "NAME: N kB" of a file of /proc; false without one.
bool ReadProcField(const char* path, const char* name, std::uint64_t& bytes) {
    std::FILE* file = std::fopen(path, "r");
    if (file == nullptr) {
        return false;
    }
    const std::size_t length = std::strlen(name);
    char line[256];
    bool found = false;
    while (!found && std::fgets(line, sizeof line, file)) {
        std::uint64_t kib = 0;
        found = std::strncmp(line, name, length) == 0 && line[length] == ':' &&
                std::sscanf(line + length + 1, "%" SCNu64, &kib) == 1;
        bytes = kib * 1024;
    }
    std::fclose(file);
    return found;
}

// What the machine can still give a process.
std::uint64_t MachineAvailableBytes() {
    std::uint64_t bytes = 0;
    if (ReadProcField("/proc/meminfo", "MemAvailable", bytes)) {
        return bytes;
    }
    long pages = sysconf(_SC_AVPHYS_PAGES);
    long pageSize = sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? static_cast<std::uint64_t>(pages) * pageSize : 0;
}

// What the process's limit on `resource` leaves beyond the `field` of /proc/self/status
// that the kernel holds against it.
std::uint64_t RoomUnderLimit(int resource, const char* field) {
    struct rlimit limit;
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return kUnlimited;
    }
    std::uint64_t used = 0;
    ReadProcField("/proc/self/status", field, used);
    return limit.rlim_cur > used ? limit.rlim_cur - used : 0;
}

// The first number in the file, or false when it holds none (cgroup v2 writes "max" for no
// limit).
bool ReadNumber(const std::string& path, std::uint64_t& value) {
    std::ifstream file(path);
    return static_cast<bool>(file >> value);
}

// The value of the line "NAME N" of a memory.stat file; 0 without one.
std::uint64_t ReadStat(const std::string& path, const char* name) {
    std::ifstream file(path);
    std::string key;
    std::uint64_t value = 0;
    while (file >> key >> value) {
        if (key == name) {
            return value;
        }
    }
    return 0;
}

// A cgroup hierarchy that holds memory limits: where it is mounted, which of its groups
// the mount shows at its root, and the process's group in it.
struct Hierarchy {
    bool v2 = false;
    std::string mountPoint;
    std::string mountRoot;
    std::string group;
};

// Undoes the octal escapes (\040 for a blank) of a path in /proc/self/mountinfo.
std::string Unescape(const std::string& text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool escaped = text[i] == '\\' && i + 3 < text.size() &&
                             std::all_of(text.begin() + i + 1, text.begin() + i + 4,
                                         [](char c) { return c >= '0' && c <= '7'; });
        if (escaped) {
            plain += static_cast<char>(std::stoi(text.substr(i + 1, 3), nullptr, 8));
            i += 3;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

// The memory hierarchies the process is in: cgroup v2, and cgroup v1's memory controller.
std::vector<Hierarchy> MemoryHierarchies(const std::string& cgroupFile,
                                         const std::string& mountInfoFile) {
    std::vector<Hierarchy> found;
    std::string v2Group;
    std::string v1Group;
    bool inV2 = false;
    bool inV1 = false;
    std::ifstream groups(cgroupFile);
    for (std::string line; std::getline(groups, line);) {
        // "ID:CONTROLLERS:PATH"; cgroup v2 has ID 0 and no controllers.
        const std::size_t first = line.find(':');
        const std::size_t second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos) {
            continue;
        }
        const std::string controllers = line.substr(first + 1, second - first - 1);
        const std::string path = line.substr(second + 1);
        if (line.compare(0, first, "0") == 0 && controllers.empty()) {
            inV2 = true;
            v2Group = path;
        }
        std::istringstream list(controllers);
        for (std::string controller; std::getline(list, controller, ',');) {
            if (controller == "memory") {
                inV1 = true;
                v1Group = path;
            }
        }
    }
    std::ifstream mounts(mountInfoFile);
    for (std::string line; std::getline(mounts, line);) {
        // "ID PARENT MAJOR:MINOR ROOT MOUNTPOINT OPTIONS ... - TYPE SOURCE SUPEROPTIONS"
        const std::size_t separator = line.find(" - ");
        if (separator == std::string::npos) {
            continue;
        }
        std::istringstream before(line.substr(0, separator));
        std::istringstream after(line.substr(separator + 3));
        std::string id, parent, device, root, mountPoint, type, source, options;
        before >> id >> parent >> device >> root >> mountPoint;
        after >> type >> source >> options;
        const bool memoryV1 =
            type == "cgroup" && ("," + options + ",").find(",memory,") != std::string::npos;
        if ((type == "cgroup2" && inV2) || (memoryV1 && inV1)) {
            found.push_back(Hierarchy{type == "cgroup2", Unescape(mountPoint), Unescape(root),
                                      type == "cgroup2" ? v2Group : v1Group});
        }
    }
    return found;
}

// The folder of the process's group under the hierarchy's mount: the group's path below the
// mount's root. A group the mount does not show (another cgroup namespace) is taken to be
// the mount's root itself.
std::string GroupFolder(const Hierarchy& hierarchy) {
    std::string below = hierarchy.group;
    const std::string& root = hierarchy.mountRoot;
    if (root != "/" && below.compare(0, root.size(), root) == 0) {
        below = below.substr(root.size());
    } else if (root != "/") {
        below.clear();
    }
    while (!below.empty() && below.back() == '/') {
        below.pop_back();
    }
    const std::string folder = hierarchy.mountPoint + below;
    return access(folder.c_str(), F_OK) == 0 ? folder : hierarchy.mountPoint;
}

// What the limit of the group in `folder` leaves; kUnlimited without one.
std::uint64_t GroupRoom(const Hierarchy& hierarchy, const std::string& folder) {
    std::uint64_t limit = 0;
    std::uint64_t usage = 0;
    const bool limited =
        hierarchy.v2 ? ReadNumber(folder + "/memory.max", limit)
                     : ReadNumber(folder + "/memory.limit_in_bytes", limit) && limit < kNoV1Limit;
    if (!limited ||
        !ReadNumber(folder + (hierarchy.v2 ? "/memory.current" : "/memory.usage_in_bytes"),
                    usage)) {
        return kUnlimited;
    }
    const std::uint64_t droppable =
        ReadStat(folder + "/memory.stat", hierarchy.v2 ? "inactive_file" : "total_inactive_file");
    const std::uint64_t held = usage > droppable ? usage - droppable : 0;
    return limit > held ? limit - held : 0;
}

} // namespace

std::uint64_t CgroupRoomBytes(const std::string& cgroupFile, const std::string& mountInfoFile) {
    std::uint64_t room = kUnlimited;
    for (const Hierarchy& hierarchy : MemoryHierarchies(cgroupFile, mountInfoFile)) {
        // Every group above the process's own limits it too.
        for (std::string folder = GroupFolder(hierarchy);;) {
            room = std::min(room, GroupRoom(hierarchy, folder));
            if (folder.size() <= hierarchy.mountPoint.size()) {
                break;
            }
            folder.erase(folder.rfind('/'));
        }
    }
    return room;
}

std::uint64_t AvailableMemoryBytes() {
    // Each limit counts what the process holds already: the address space all of it, the
    // data limit its heap and private writable mappings (thread stacks among them).
    return std::min({MachineAvailableBytes(), RoomUnderLimit(RLIMIT_AS, "VmSize"),
                     RoomUnderLimit(RLIMIT_DATA, "VmData"),
                     CgroupRoomBytes("/proc/self/cgroup", "/proc/self/mountinfo")});
}
