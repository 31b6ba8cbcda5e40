#pragma once

#include "graph/CheckReadPass.h"
#include "graph/LoadCountPass.h"

#include <cstdint>
#include <string_view>

class GraphFile;

// What a check found, beside the problems it printed.
struct CheckTally {
    std::uint32_t edgesKept = 0; // the edges a load would keep
    std::uint64_t problems = 0;
};

// Prints every problem of the lines that `records` were read from (graph/GraphCheck.h says
// which), each as "NAME:LINE: message", in the order of the lines. The edges are judged on
// both cores, their problems noted in their records; each chunk's are printed in file order
// as soon as they are judged, the text of an improper line read from the file again.
// Throws std::bad_alloc, having printed the problems of the lines before, each whole.
CheckTally ReportProblems(CheckRecords& records, const GraphFile& file, const FileLayout& layout,
                          std::string_view name);

// Bytes that ReportProblems holds at its peak beside the records, for a file of that layout.
std::uint64_t ReportBytes(const FileLayout& layout);
