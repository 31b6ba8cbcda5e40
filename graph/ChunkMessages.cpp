#include "graph/ChunkMessages.h"

#include "base/BlockWriter.h"
#include "base/EchoLine.h"
#include "graph/GraphFile.h"

#include <algorithm>

namespace {

// A line this long or shorter is copied into the messages; a longer one is echoed from
// the file.
constexpr std::size_t kCopiedLineBytes = 4096;
constexpr std::size_t kEchoBlock = 1 << 16;

// A string that message text is gathered in.
struct TextSink {
    std::string& text;
    void Text(std::string_view part) { text.append(part); }
};

// Echoes `length` bytes of `file` from `offset` as the console shows a line, a block at a
// time. A file that no longer holds them (it shrank) gives what it still has; the reader
// then finds it changed.
void EchoFromFile(const GraphFile& file, std::uint64_t offset, std::uint64_t length,
                  BlockWriter& out) {
    std::vector<char> block(static_cast<std::size_t>(std::min<std::uint64_t>(length, kEchoBlock)));
    const bool toTerminal = StandardOutputIsTerminal();
    for (std::uint64_t done = 0; done < length;) {
        const std::size_t wanted =
            static_cast<std::size_t>(std::min<std::uint64_t>(length - done, block.size()));
        const std::int64_t count = file.ReadAt(offset + done, block.data(), wanted);
        if (count <= 0 ||
            !EchoLine(out, std::string_view(block.data(), static_cast<std::size_t>(count)),
                      toTerminal)) {
            return;
        }
        done += static_cast<std::uint64_t>(count);
    }
}

} // namespace

void ChunkMessages::AppendLine(std::string_view line, std::uint64_t lineOffset) {
    if (line.size() <= kCopiedLineBytes) {
        TextSink sink{text_};
        EchoLine(sink, line, StandardOutputIsTerminal());
        return;
    }
    pending_.echoAt = text_.size();
    pending_.lineOffset = lineOffset;
    pending_.lineLength = line.size();
}

void ChunkMessages::End(std::uint32_t tag) {
    pending_.tag = tag;
    pending_.textEnd = text_.size();
    messages_.push_back(pending_);
    pending_ = Message{0, 0};
}

void ChunkMessages::Release() {
    std::string().swap(text_);
    std::vector<Message>().swap(messages_);
}

void ChunkMessages::PrintOne(const Message& message, std::size_t textBegin, const GraphFile& file,
                             BlockWriter& out) const {
    const std::string_view text = text_;
    if (message.lineLength == 0) {
        out.Text(text.substr(textBegin, message.textEnd - textBegin));
        return;
    }
    out.Text(text.substr(textBegin, message.echoAt - textBegin));
    EchoFromFile(file, message.lineOffset, message.lineLength, out);
    out.Text(text.substr(message.echoAt, message.textEnd - message.echoAt));
}
