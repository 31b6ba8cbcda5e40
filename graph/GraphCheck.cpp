#include "graph/GraphCheck.h"

#include "base/ErrorCause.h"
#include "graph/Capacity.h"
#include "graph/CheckReadPass.h"
#include "graph/CheckReport.h"
#include "graph/GraphFile.h"

#include <cinttypes>
#include <cstdio>
#include <new>

namespace {

// Line numbers are 32-bit, as the messages print them.
constexpr std::uint64_t kMostLines = UINT32_MAX;

void ReportUnreadable(const char* name, int cause) {
    std::printf("%s: cannot be read: %s\n", name, CauseText(cause).c_str());
}

// Allocates nothing, so that it can report a failed allocation.
void ReportUnchecked(const char* name, const char* reason) {
    std::printf("%s: cannot be checked: %s\n", name, reason);
}

// Why a file of that layout cannot be checked, as the end of a sentence; empty when it can.
std::string CheckProblem(const FileLayout& layout) {
    if (layout.lines > kMostLines) {
        char reason[128];
        std::snprintf(reason, sizeof reason,
                      "it has %" PRIu64 " lines, more than the %" PRIu64 " a check can number.",
                      layout.lines, kMostLines);
        return reason;
    }
    return MemoryProblem(CheckRecords::Bytes(layout) + ReportBytes(layout));
}

} // namespace

bool CheckGraphFile(const std::string& path, const std::string& shownName,
                    std::uint64_t chunkBytes) {
    // Named as a load's messages name it: up to a null character, if it holds one.
    const char* name = shownName.c_str();
    try {
        GraphFile file(path);
        if (!file.IsOpen()) {
            ReportUnreadable(name, file.OpenError());
            return false;
        }
        FileLayout layout;
        if ((file.SizeUnknown() && !file.ReadWhole()) || !CountLines(file, layout, chunkBytes)) {
            ReportUnreadable(name, file.ReadError());
            return false;
        }
        if (layout.shortened) {
            ReportUnchecked(name, kChangedWhileRead);
            return false;
        }
        const std::string problem = CheckProblem(layout);
        if (!problem.empty()) {
            ReportUnchecked(name, problem.c_str());
            return false;
        }
        CheckRecords records;
        records.Allocate(layout);
        if (!records.Read(file, layout)) {
            ReportUnreadable(name, file.ReadError());
            return false;
        }
        // Problems found in a file that changed meanwhile would belong to no version of it.
        if (records.fileShortened || file.ChangedSinceOpened(path)) {
            ReportUnchecked(name, kChangedWhileRead);
            return false;
        }
        const CheckTally tally = ReportProblems(records, file, layout, name);
        std::printf("%s: %u vertices, %u edges, %" PRIu64 " problems\n", name, records.verticesRead,
                    tally.edgesKept, tally.problems);
    } catch (const std::bad_alloc&) {
        // The problems of the chunks finished so far have been printed.
        ReportUnchecked(name, kNotEnoughMemory);
        return false;
    }
    return true;
}
