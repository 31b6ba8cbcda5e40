#pragma once

#include "graph/ImportedGraph.h"
#include "graph/LineReader.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class GraphFile;

// The text formats that `import` reads go through a file twice, as `load` does: a first
// pass counts what the file holds, so that the graph's memory is checked and taken before
// anything is kept, and a second reads it into place. Each pass reads the file in chunks on
// both cores. A chunk is a stretch of whole statements: a statement is a line or, where a
// format joins lines (OBJ), a line and the lines that a backslash at the end of the one
// before carries on to.

// Makes `file` ready to be read twice: a file without a size is read whole first. Empty
// when it is; otherwise the cause, in the system's words. Throws std::bad_alloc.
std::string ReadyToRead(GraphFile& file);

struct TextChunk {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
    std::uint64_t lines = 0;     // counted by the first pass
    std::uint64_t firstLine = 1; // the number of its first line in the file
};

// Splits `file` into chunks of about `chunkBytes` bytes, each beginning where a statement
// begins, together covering the file; false when a read failed.
bool SplitIntoChunks(const GraphFile& file, std::uint64_t chunkBytes, bool joinsLines,
                     std::vector<TextChunk>& chunks);

// Sets each chunk's firstLine from the lines that the chunks before it counted.
void NumberLines(std::vector<TextChunk>& chunks);

// The statements of one chunk, in order.
class StatementReader {
  public:
    StatementReader(const GraphFile& file, const TextChunk& chunk, bool joinsLines);

    // The next statement, without its line ends, followed in memory by a NUL byte; lines
    // joined by backslashes stand as one, each backslash made a blank. Valid until the
    // next call. False at the chunk's end or when a read failed.
    bool Next(std::string_view& statement) {
        if (!lines_.Next(statement)) {
            return false;
        }
        line_ = nextLine_++;
        return !joinsLines_ || statement.empty() || statement.back() != '\\' || Join(statement);
    }
    // The number in the file of the last statement's first line.
    std::uint64_t Line() const { return line_; }
    std::uint64_t LinesRead() const { return nextLine_ - firstLine_; }
    bool Failed() const { return lines_.Failed(); }
    bool Shortened() const { return lines_.Shortened(); }

  private:
    // Gathers `statement`, whose line a backslash ends, and the lines it carries on to.
    bool Join(std::string_view& statement);

    LineReader lines_;
    const bool joinsLines_;
    std::string joined_;
    const std::uint64_t firstLine_;
    std::uint64_t nextLine_;
    std::uint64_t line_ = 0;
};

// The problems that one chunk finds, noted by line, and counted beyond what the graph will
// note of them in any case: they go to the graph in the chunks' order.
struct ChunkProblems {
    struct Noted {
        std::uint64_t line;
        std::string reason;
    };
    std::vector<Noted> noted;
    std::uint64_t unnoted = 0;

    void Add(std::uint64_t line, std::string reason);
    bool Empty() const { return noted.empty(); }
    void MoveInto(ImportedGraph& graph, const std::string& shown);
};

// What a pass over a chunk met besides its statements.
struct ChunkReading {
    bool failed = false;    // a read failed
    bool shortened = false; // the file ended before the chunk did

    void Take(const StatementReader& reader) {
        failed = reader.Failed();
        shortened = reader.Shortened();
    }
};

// Notes a problem at line 0 when a read of a chunk failed, or when the file changed between
// or during the passes: shrank, grew where it was counted, or was replaced. `countsDiffer`
// tells that the second pass found other counts than the first. Whether it noted one.
bool NoteTroubleReading(const std::vector<ChunkReading>& readings, bool countsDiffer,
                        const GraphFile& file, const std::string& path, const std::string& shown,
                        ImportedGraph& graph);
