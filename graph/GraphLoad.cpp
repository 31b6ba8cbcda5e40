#include "graph/Capacity.h"
#include "graph/Graph.h"
#include "graph/GraphRecords.h"
#include "graph/LineReader.h"

#include <cstdio>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opens a regular file only: a directory, a pipe or a device cannot be read twice, and
// opening a pipe would wait for a writer.
std::FILE* OpenGraphFile(const std::string& path) {
    if (path.find('\0') != std::string::npos) {
        return nullptr;
    }
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    struct stat status;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        close(fd);
        return nullptr;
    }
    std::FILE* file = fdopen(fd, "r");
    if (file == nullptr) {
        close(fd);
    }
    return file;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

bool Graph::Load(const std::string& filePath) {
    std::unique_ptr<std::FILE, FileCloser> file(OpenGraphFile(filePath));
    if (!file) {
        return false;
    }
    LineReader reader(file.get());
    LineCounts counts = CountLines(reader);
    if (reader.Failed()) {
        return false;
    }
    std::string problem = CapacityProblem(counts.vertexLines, counts.edgeLines);
    if (!problem.empty()) {
        std::printf("Cannot load %s: %s The current graph is kept.\n", filePath.c_str(),
                    problem.c_str());
        return false;
    }
    GraphRecords records;
    try {
        records.Allocate(counts);
    } catch (const std::bad_alloc&) {
        std::printf("Cannot load %s: out of memory. The current graph is kept.\n",
                    filePath.c_str());
        return false;
    }
    if (!reader.Rewind()) {
        return false;
    }
    // Without vertex lines the file's edges refer to the vertices the graph has now.
    records.Read(reader, records.vertexCapacity != 0 ? records.vertexCapacity : numVertices);
    if (reader.Failed()) {
        return false;
    }
    records.MoveInto(*this);
    return true;
}
