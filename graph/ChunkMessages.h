#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class BlockWriter;
class GraphFile;

// The messages about one chunk's lines, gathered while the chunk is read on either core and
// printed once every earlier chunk's have been, so that they come in file order. A message
// may show a line of the file (or a part of one) as the console shows it: a short line is
// copied, and a longer one is echoed from the file itself when the message is printed, a
// block at a time, so that a line of gigabytes is never copied.
class ChunkMessages {
  public:
    // Adds text to the message being written.
    void Append(std::string_view text) { text_.append(text); }
    // Adds `line`, which begins at `lineOffset` in the file, as the console shows it; one
    // per message.
    void AppendLine(std::string_view line, std::uint64_t lineOffset);
    // Ends the message being written; `tag` is handed back when it is printed.
    void End(std::uint32_t tag);

    // Prints the messages in the order they were ended, calling before(tag) ahead of each.
    template <typename Before>
    void Print(const GraphFile& file, BlockWriter& out, Before&& before) const {
        std::size_t textBegin = 0;
        for (const Message& message : messages_) {
            before(message.tag);
            PrintOne(message, textBegin, file, out);
            textBegin = message.textEnd;
        }
    }
    // Gives back the memory of messages that have been printed.
    void Release();

  private:
    struct Message {
        std::uint32_t tag;
        std::size_t textEnd;
        std::size_t echoAt = 0;       // where in the text a line not copied is echoed
        std::uint64_t lineOffset = 0; // that line in the file; lineLength 0: none
        std::uint64_t lineLength = 0;
    };

    void PrintOne(const Message& message, std::size_t textBegin, const GraphFile& file,
                  BlockWriter& out) const;

    std::string text_;
    std::vector<Message> messages_;
    Message pending_{0, 0}; // the message being written
};
