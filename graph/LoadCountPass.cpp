#include "graph/LoadCountPass.h"

#include "base/BothCores.h"
#include "base/LineEnds.h"
#include "graph/GraphFile.h"
#include "graph/RecordParser.h"

#include <algorithm>
#include <atomic>
#include <string_view>

namespace {

constexpr std::size_t kScanBlock = 1 << 16;
// Bytes read beyond each block, so that the keyword of a line that begins at the block's
// end, and the byte after a CR, are at hand.
constexpr std::size_t kLookahead = 16;
static_assert(kLookahead > kLongestBlankLine, "a blank line is told by its first bytes");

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

// Counts the lines of one chunk: those that begin in its nominal stretch of `chunkBytes`
// bytes from `nominal` on.
//
// Counting looks at line ends only: a line begins after an LF, and after a CR that no LF
// follows (the LF of a CR LF begins the line itself). The scan starts one byte early, so
// that a line beginning at the stretch's first byte is seen, and goes on to the first line
// that begins past the stretch, where the chunk ends. A stretch in which no line begins
// gives an empty chunk, found without scanning to the end of the long line that covers it.
class ChunkCounter {
  public:
    ChunkCounter(const GraphFile& file, std::uint64_t begin, std::uint64_t nominal,
                 std::uint64_t chunkBytes, FileChunk& chunk)
        : file_(file), size_(file.Size()), limit_(std::min(nominal + chunkBytes, size_)),
          offset_(nominal == begin ? begin : nominal - 1), atBegin_(nominal == begin),
          chunk_(chunk), block_(kScanBlock + kLookahead) {}

    // The file ended sooner than its size said.
    bool Shortened() const { return shortened_; }

    // False when a read failed.
    bool Count() {
        for (bool first = true;; first = false) {
            const std::size_t wanted = BlockWanted(first);
            const std::int64_t count = file_.ReadAt(offset_, block_.data(), wanted);
            if (count < 0) {
                return false;
            }
            const std::size_t read = static_cast<std::size_t>(count);
            if (first && atBegin_ && read > 0 && !TakeLine(offset_, Head(0, read))) {
                return true;
            }
            if (ScanBlock(read, wanted) == Progress::ChunkComplete) {
                return true;
            }
        }
    }

  private:
    enum class Progress { ChunkComplete, ReadOn };

    // A small chunk reads little more than itself, unless its last line is long.
    std::size_t BlockWanted(bool first) const {
        return first ? static_cast<std::size_t>(std::min<std::uint64_t>(
                           limit_ - offset_ + 2 * kLookahead, block_.size()))
                     : block_.size();
    }

    // The first bytes of the line that begins at block_[at], enough to tell its keyword.
    std::string_view Head(std::size_t at, std::size_t read) const {
        return std::string_view(block_.data() + at, std::min(read - at, kLookahead));
    }

    // Takes the line that begins at `start`, whose first bytes are `head`; false once the
    // chunk is complete.
    bool TakeLine(std::uint64_t start, std::string_view head) {
        if (start >= limit_) {
            chunk_.begin = begun_ ? chunk_.begin : start;
            chunk_.end = start;
            return false;
        }
        if (!begun_) {
            begun_ = true;
            chunk_.begin = start;
        }
        ++chunk_.lines;
        chunk_.vertexLines += IsVertexLine(head);
        chunk_.edgeLines += IsEdgeLine(head);
        chunk_.blankLines += IsBlankLine(head);
        return true;
    }

    // Takes the lines that begin in the block of `read` bytes just read at offset_, and
    // moves on behind it.
    Progress ScanBlock(std::size_t read, std::size_t wanted) {
        // Line ends in the lookahead are scanned with the next block, unless the file ends
        // (sooner than its size said, if it shrank).
        const bool atEnd = read < wanted || offset_ + read >= size_;
        shortened_ = shortened_ || (read < wanted && offset_ + read < size_);
        const std::size_t scanned = atEnd ? read : read - kLookahead;
        bool complete = false;
        ForEachLineStart(block_.data(), scanned, read, [&](std::size_t next) {
            // Nothing begins after the file's last line end.
            if (offset_ + next >= size_) {
                return false;
            }
            complete = !TakeLine(offset_ + next, Head(next, read));
            return !complete;
        });
        if (complete) {
            return Progress::ChunkComplete;
        }
        offset_ += scanned;
        if (scanned == 0 || offset_ >= size_) {
            chunk_.end = size_;
            if (!begun_) {
                chunk_.begin = size_;
            }
            return Progress::ChunkComplete;
        }
        if (!begun_ && offset_ >= limit_) {
            chunk_.begin = chunk_.end = limit_;
            return Progress::ChunkComplete;
        }
        return Progress::ReadOn;
    }

    const GraphFile& file_;
    const std::uint64_t size_;
    const std::uint64_t limit_; // lines that begin here or later belong to later chunks
    std::uint64_t offset_;      // where the next block is read
    const bool atBegin_;        // the chunk's stretch starts the counted part: a line begins there
    FileChunk& chunk_;
    std::vector<char> block_;
    bool begun_ = false; // the chunk's first line has been seen
    bool shortened_ = false;
};

} // namespace

bool CountLines(const GraphFile& file, FileLayout& layout, std::uint64_t chunkBytes,
                std::uint64_t begin) {
    const std::uint64_t counted = file.Size() - std::min(begin, file.Size());
    const std::uint64_t chunkCount = (counted + chunkBytes - 1) / chunkBytes;
    layout.chunks.assign(chunkCount, FileChunk());
    std::atomic<bool> failed{false};
    std::atomic<bool> shortened{false};
    ShareOut<Nothing>(chunkCount, [&](Nothing&, std::uint64_t i) {
        ChunkCounter counter(file, begin, begin + i * chunkBytes, chunkBytes, layout.chunks[i]);
        if (!counter.Count()) {
            failed = true;
        }
        if (counter.Shortened()) {
            shortened = true;
        }
    });
    layout.shortened = shortened;
    layout.lines = 0;
    layout.vertexLines = 0;
    layout.edgeLines = 0;
    for (FileChunk& chunk : layout.chunks) {
        chunk.linesBefore = layout.lines;
        chunk.vertexLinesBefore = layout.vertexLines;
        chunk.edgeLinesBefore = layout.edgeLines;
        layout.lines += chunk.lines;
        layout.vertexLines += chunk.vertexLines;
        layout.edgeLines += chunk.edgeLines;
    }
    return !failed;
}
