#include "graph/TextChunks.h"

#include "base/BothCores.h"
#include "base/ErrorCause.h"
#include "graph/GraphFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>

namespace {

constexpr std::size_t kScanBlock = 1 << 16;
// Bytes before a place that tell whether a statement begins there: a line end, the CR of a
// CR LF before it, and a backslash before that.
constexpr std::uint64_t kLookBehind = 3;

// Whether a statement begins at `at`, given the bytes from `first` on in `bytes`, at least
// kLookBehind of them before `at` (or all from the file's start) and the one at `at`. A line
// begins after an LF, and after a CR that no LF follows; where lines are joined, not after
// a line that ends with a backslash.
bool StatementBegins(const char* bytes, std::uint64_t first, std::uint64_t at, bool joinsLines) {
    auto byte = [&](std::uint64_t offset) { return bytes[offset - first]; };
    const char before = byte(at - 1);
    if (before != '\n' && !(before == '\r' && byte(at) != '\n')) {
        return false;
    }
    if (!joinsLines) {
        return true;
    }
    std::uint64_t lineEnd = at - 1;
    if (before == '\n' && lineEnd > first && byte(lineEnd - 1) == '\r') {
        --lineEnd;
    }
    return lineEnd == first || byte(lineEnd - 1) != '\\';
}

// The first place in [from, limit) where a statement begins, or `limit` when none does.
// A stretch inside one long line is scanned to its end and no further.
bool FirstStatement(const GraphFile& file, std::uint64_t from, std::uint64_t limit, bool joinsLines,
                    std::uint64_t& found) {
    found = limit;
    if (from == 0) {
        found = 0;
        return true;
    }
    // A short stretch needs no larger block than itself.
    std::vector<char> block(
        static_cast<std::size_t>(std::min<std::uint64_t>(kScanBlock, limit - from + kLookBehind)));
    for (std::uint64_t at = from; at < limit;) {
        const std::uint64_t first = at - std::min(at, kLookBehind);
        const std::int64_t count = file.ReadAt(first, block.data(), block.size());
        if (count < 0) {
            return false;
        }
        const std::uint64_t read = first + static_cast<std::uint64_t>(count);
        if (read <= at) {
            return true; // the file shrank: the second pass finds out
        }
        for (; at < limit && at < read; ++at) {
            if (StatementBegins(block.data(), first, at, joinsLines)) {
                found = at;
                return true;
            }
        }
    }
    return true;
}

} // namespace

std::string ReadyToRead(GraphFile& file) {
    if (!file.IsOpen()) {
        return CauseText(file.OpenError());
    }
    if (file.SizeUnknown() && !file.ReadWhole()) {
        return CauseText(EIO);
    }
    return std::string();
}

bool SplitIntoChunks(const GraphFile& file, std::uint64_t chunkBytes, bool joinsLines,
                     std::vector<TextChunk>& chunks) {
    const std::uint64_t size = file.Size();
    const std::uint64_t count = (size + chunkBytes - 1) / chunkBytes;
    std::vector<std::uint64_t> starts(count);
    std::atomic<bool> failed{false};
    ShareOut<Nothing>(count, [&](Nothing&, std::uint64_t i) {
        const std::uint64_t limit = std::min(size, (i + 1) * chunkBytes);
        if (!FirstStatement(file, i * chunkBytes, limit, joinsLines, starts[i])) {
            failed = true;
        }
        // A stretch in which no statement begins belongs to the chunk before it.
        if (starts[i] == limit) {
            starts[i] = size;
        }
    });
    chunks.clear();
    for (std::uint64_t i = 0; i < count; ++i) {
        if (starts[i] == size) {
            continue;
        }
        if (!chunks.empty()) {
            chunks.back().end = starts[i];
        }
        TextChunk chunk;
        chunk.begin = starts[i];
        chunk.end = size;
        chunks.push_back(chunk);
    }
    return !failed;
}

void NumberLines(std::vector<TextChunk>& chunks) {
    std::uint64_t line = 1;
    for (TextChunk& chunk : chunks) {
        chunk.firstLine = line;
        line += chunk.lines;
    }
}

StatementReader::StatementReader(const GraphFile& file, const TextChunk& chunk, bool joinsLines)
    : lines_(file, chunk.begin, chunk.end), joinsLines_(joinsLines), firstLine_(chunk.firstLine),
      nextLine_(chunk.firstLine) {}

bool StatementReader::Join(std::string_view& statement) {
    std::string_view line = statement;
    // Rare: a statement carried on over lines is gathered in a copy.
    joined_.assign(line.data(), line.size() - 1);
    joined_ += ' ';
    while (lines_.Next(line)) {
        ++nextLine_;
        const bool carriedOn = !line.empty() && line.back() == '\\';
        joined_.append(line.data(), line.size() - carriedOn);
        if (!carriedOn) {
            break;
        }
        joined_ += ' ';
    }
    statement = joined_;
    return true;
}

void ChunkProblems::Add(std::uint64_t line, std::string reason) {
    // No chunk notes more than the graph would: its first ones are all that can be shown.
    if (noted.size() == ProblemList::kListed) {
        ++unnoted;
        return;
    }
    noted.push_back(Noted{line, std::move(reason)});
}

void ChunkProblems::MoveInto(ImportedGraph& graph, const std::string& shown) {
    for (const Noted& problem : noted) {
        graph.Problem(shown, problem.line, problem.reason);
    }
    graph.problems.unlisted += unnoted;
    noted.clear();
    unnoted = 0;
}

bool NoteTroubleReading(const std::vector<ChunkReading>& readings, bool countsDiffer,
                        const GraphFile& file, const std::string& path, const std::string& shown,
                        ImportedGraph& graph) {
    bool failed = false;
    bool shortened = false;
    for (const ChunkReading& reading : readings) {
        failed = failed || reading.failed;
        shortened = shortened || reading.shortened;
    }
    if (failed) {
        graph.Problem(shown, 0, "cannot be read: " + CauseText(EIO));
        return true;
    }
    if (shortened || countsDiffer || file.ChangedSinceOpened(path)) {
        graph.Problem(shown, 0, "the file changed while it was read");
        return true;
    }
    return false;
}
