/*
 * Tests CgroupRoomBytes against fake cgroup trees. Each case writes small limit, usage and stat
 * files into a temporary folder, plus cgroup and mountinfo texts that point there. It then
 * compares the bytes of room found with the expected value. Cases cover v1 and v2 limits, nested
 * groups, absent or huge limits, usage over the limit, a namespaced root, an escaped mount point
 * and a controller that is not memory.
 */
#include "base/AvailableMemory.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr std::uint64_t kUnlimited = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint64_t kMiB = 1 << 20;

// One file of a fake cgroup tree, below the test's folder.
struct GroupFile {
    std::string path;
    std::string content;
};

struct CgroupCase {
    const char* name;
    std::string cgroup;    // as /proc/self/cgroup
    std::string mountInfo; // as /proc/self/mountinfo; MNT stands for the test's folder
    std::vector<GroupFile> files;
    // Expected result in bytes; kUnlimited where no limit applies.
    std::uint64_t room;
};

// Builds one mountinfo line: IDs, device, the mount's root within its file system, its mount point
// under the test folder, options, the separator, then type, source and super options.
std::string Mount(const char* root, const char* point, const char* type, const char* options) {
    return std::string("30 23 0:40 ") + root + " MNT" + point + " rw,relatime - " + type + " " +
           type + " " + options + "\n";
}

const std::string kV2 = Mount("/", "/unified", "cgroup2", "rw");
const std::string kV1 = Mount("/", "/memory", "cgroup", "rw,memory");

// Worked numbers: a 200 MiB limit with 50 MiB held, 10 MiB of it inactive file cache, leaves 160
// MiB, so only inactive_file (total_inactive_file in v1) is taken back. Under an outer group with
// 100 MiB and 90 MiB held, an inner group's 1023 MiB of room shrinks to 10 MiB. 2 MiB held under a
// 1 MiB limit gives 0, and the huge v1 limit counts as none.
const CgroupCase kCases[] = {
    {"V2GroupLimitLessWhatItHolds",
     "0::/job\n",
     kV2,
     {{"unified/job/memory.max", "209715200\n"},
      {"unified/job/memory.current", "52428800\n"},
      {"unified/job/memory.stat", "anon 1\ninactive_file 10485760\nactive_file 5\n"}},
     200 * kMiB - (50 * kMiB - 10 * kMiB)},
    {"V2WithoutALimitLeavesEverything",
     "0::/job\n",
     kV2,
     {{"unified/job/memory.max", "max\n"}, {"unified/job/memory.current", "52428800\n"}},
     kUnlimited},
    {"V2ParentTighterThanItsChild",
     "0::/outer/inner\n",
     kV2,
     {{"unified/outer/memory.max", "104857600\n"},
      {"unified/outer/memory.current", "94371840\n"},
      {"unified/outer/inner/memory.max", "1073741824\n"},
      {"unified/outer/inner/memory.current", "1048576\n"}},
     10 * kMiB},
    {"V1MemoryControllerLimit",
     "4:memory:/job\n1:cpu:/\n0::/\n",
     kV1,
     {{"memory/job/memory.limit_in_bytes", "314572800\n"},
      {"memory/job/memory.usage_in_bytes", "104857600\n"},
      {"memory/job/memory.stat", "cache 7\ntotal_inactive_file 4194304\n"}},
     300 * kMiB - (100 * kMiB - 4 * kMiB)},
    {"V1HugeLimitMeansNone",
     "4:memory:/job\n",
     kV1,
     {{"memory/job/memory.limit_in_bytes", "9223372036854771712\n"},
      {"memory/job/memory.usage_in_bytes", "104857600\n"}},
     kUnlimited},
    {"GroupBeyondItsLimitLeavesNothing",
     "0::/job\n",
     kV2,
     {{"unified/job/memory.max", "1048576\n"}, {"unified/job/memory.current", "2097152\n"}},
     0},
    {"GroupInANamespaceOfItsOwnIsTheMountsRoot",
     "0::/\n",
     Mount("/elsewhere/job", "/unified", "cgroup2", "rw"),
     {{"unified/memory.max", "5242880\n"}, {"unified/memory.current", "1048576\n"}},
     4 * kMiB},
    {"MountPointWithABlank",
     "0::/job\n",
     Mount("/", "/my\\040groups", "cgroup2", "rw"),
     {{"my groups/job/memory.max", "3145728\n"}, {"my groups/job/memory.current", "0\n"}},
     3 * kMiB},
    {"OtherControllersAreNotMemory",
     "3:cpu:/job\n",
     Mount("/", "/cpu", "cgroup", "rw,cpu"),
     {{"cpu/job/memory.limit_in_bytes", "1048576\n"}, {"cpu/job/memory.usage_in_bytes", "0\n"}},
     kUnlimited},
};

class CgroupRoom : public testing::TestWithParam<CgroupCase> {};

TEST_P(CgroupRoom, IsTheTightestLimitLessWhatItsGroupHolds) {
    const CgroupCase& c = GetParam();
    TempDir dir;
    for (const GroupFile& file : c.files) {
        // Folders one by one: the fake tree is a few levels deep.
        for (std::size_t slash = file.path.find('/'); slash != std::string::npos;
             slash = file.path.find('/', slash + 1)) {
            // Makes each folder above the file; a folder already made for an earlier file fails
            // with EEXIST, so the result is not checked.
            mkdir(dir.Path(file.path.substr(0, slash)).c_str(), 0755);
        }
        dir.Write(file.path, file.content);
    }
    std::string mountInfo = c.mountInfo;
    const std::string root = dir.Path("");
    // Puts dir.Path("") less its last character where MNT stands, so the mount point joins with
    // the /unified that follows.
    mountInfo.replace(mountInfo.find("MNT"), 3, root.substr(0, root.size() - 1));
    EXPECT_EQ(CgroupRoomBytes(dir.Write("cgroup", c.cgroup), dir.Write("mountinfo", mountInfo)),
              c.room);
}

INSTANTIATE_TEST_SUITE_P(Groups, CgroupRoom, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
