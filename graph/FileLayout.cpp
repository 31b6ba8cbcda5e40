#include "graph/FileLayout.h"

#include "graph/BothCores.h"
#include "graph/GraphFile.h"
#include "graph/LineEnds.h"
#include "graph/RecordParser.h"

#include <algorithm>
#include <atomic>
#include <string_view>

namespace {

constexpr std::size_t kScanBlock = 1 << 16;
// Bytes read beyond each block, so that the keyword of a line that begins at the block's
// end, and the byte after a CR, are at hand.
constexpr std::size_t kLookahead = 16;

// Calls take(next) for each line that begins after a line end in data[0 .. scanned), where
// `next` is where it begins, until take returns false; returns false then, true when every
// line end was seen. A CR followed by an LF is not a line end of its own: the LF is. The
// bytes up to data[read - 1] are at hand, and the one after a CR at data[scanned - 1] too
// when scanned < read. Line ends are found sixteen bytes at a time.
template <typename Take>
bool ForEachLineStart(const char* data, std::size_t scanned, std::size_t read, Take take) {
    // `ends` has a bit for each line end among the bytes from data[base] on.
    auto takeEnds = [&](std::size_t base, unsigned ends) {
        for (; ends != 0; ends &= ends - 1) {
            const std::size_t end = base + static_cast<std::size_t>(__builtin_ctz(ends));
            const std::size_t next = end + 1;
            if (data[end] == '\r' && next < read && data[next] == '\n') {
                continue;
            }
            if (!take(next)) {
                return false;
            }
        }
        return true;
    };
    std::size_t base = 0;
#if defined(__SSE2__)
    for (; scanned - base >= 16; base += 16) {
        const unsigned ends = LineEndMask16(data + base);
        if (ends != 0 && !takeEnds(base, ends)) {
            return false;
        }
    }
#endif
    for (; base < scanned; ++base) {
        if ((data[base] == '\n' || data[base] == '\r') && !takeEnds(base, 1)) {
            return false;
        }
    }
    return true;
}

// A chunk holds the lines that begin in its nominal stretch of `chunkBytes` bytes from
// `nominal` on.
// Counting looks at line ends only: a line begins after an LF, and after a CR that no LF
// follows (the LF of a CR LF begins the line itself). The scan starts one byte early, so
// that a line beginning at the stretch's first byte is seen, and goes on to the first line
// that begins past the stretch, where the chunk ends. A stretch in which no line begins
// gives an empty chunk, found without scanning to the end of the long line that covers it.
bool CountChunk(const GraphFile& file, std::uint64_t nominal, std::uint64_t chunkBytes,
                FileChunk& chunk) {
    const std::uint64_t size = file.Size();
    const std::uint64_t limit = std::min(nominal + chunkBytes, size);
    std::vector<char> block(kScanBlock + kLookahead);
    bool begun = false;
    // Takes the line that begins at `start`, whose first bytes are `head`; false once the
    // chunk is complete.
    auto lineBegins = [&](std::uint64_t start, std::string_view head) {
        if (start >= limit) {
            chunk.begin = begun ? chunk.begin : start;
            chunk.end = start;
            return false;
        }
        if (!begun) {
            begun = true;
            chunk.begin = start;
        }
        chunk.vertexLines += IsVertexLine(head);
        chunk.edgeLines += IsEdgeLine(head);
        return true;
    };

    std::uint64_t offset = nominal == 0 ? 0 : nominal - 1;
    for (bool first = true;; first = false) {
        // A small chunk reads little more than itself, unless its last line is long.
        const std::size_t wanted = static_cast<std::size_t>(
            first ? std::min<std::uint64_t>(limit - offset + 2 * kLookahead, block.size())
                  : block.size());
        std::int64_t count = file.ReadAt(offset, block.data(), wanted);
        if (count < 0) {
            return false;
        }
        const std::size_t read = static_cast<std::size_t>(count);
        const char* data = block.data();
        if (first && nominal == 0 && read > 0 &&
            !lineBegins(0, std::string_view(data, std::min(read, kLookahead)))) {
            return true;
        }
        // Line ends in the lookahead are scanned with the next block, unless the file ends
        // (sooner than its size said, if it shrank).
        const bool atEnd = read < wanted || offset + read >= size;
        const std::size_t scanned = atEnd ? read : read - kLookahead;
        bool complete = false;
        ForEachLineStart(data, scanned, read, [&](std::size_t next) {
            // Nothing begins after the file's last line end.
            if (offset + next >= size) {
                return false;
            }
            complete = !lineBegins(
                offset + next, std::string_view(data + next, std::min(read - next, kLookahead)));
            return !complete;
        });
        if (complete) {
            return true;
        }
        offset += scanned;
        if (scanned == 0 || offset >= size) {
            chunk.end = size;
            if (!begun) {
                chunk.begin = size;
            }
            return true;
        }
        if (!begun && offset >= limit) {
            chunk.begin = chunk.end = limit;
            return true;
        }
    }
}

} // namespace

bool CountLines(const GraphFile& file, FileLayout& layout, std::uint64_t chunkBytes) {
    const std::uint64_t chunkCount = (file.Size() + chunkBytes - 1) / chunkBytes;
    layout.chunks.assign(chunkCount, FileChunk());
    std::atomic<bool> failed{false};
    ShareOut<Nothing>(chunkCount, [&](Nothing&, std::uint64_t i) {
        if (!CountChunk(file, i * chunkBytes, chunkBytes, layout.chunks[i])) {
            failed = true;
        }
    });
    layout.vertexLines = 0;
    layout.edgeLines = 0;
    for (const FileChunk& chunk : layout.chunks) {
        layout.vertexLines += chunk.vertexLines;
        layout.edgeLines += chunk.edgeLines;
    }
    return !failed;
}
