#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>

// Room FormatLf needs: the largest finite double has 309 digits before the point.
constexpr std::size_t kMaxLfChars = 320;

// Writes `value` at `out` exactly as printf's "%lf" would (six digits after the point) and
// returns the end of the text; `out` must have room for kMaxLfChars characters.
char* FormatLf(char* out, double value);

// Gathers text in one large buffer and hands it to a stream in big blocks, so that a
// path of a million vertices costs a few writes instead of two million printf calls.
// Numbers come out as printf's "%u" and "%lf" print them. What is gathered reaches the
// stream by Flush or when the writer goes; nothing else may write to the stream meanwhile.
// When memory is short, a small buffer inside the writer serves instead: the text is the
// same, in more writes, and a writer can always be made.
class BlockWriter {
  public:
    explicit BlockWriter(std::FILE* stream);
    ~BlockWriter();
    BlockWriter(const BlockWriter&) = delete;
    BlockWriter& operator=(const BlockWriter&) = delete;

    void Text(std::string_view text);
    void Unsigned(std::uint32_t value);
    void Lf(double value);
    void Flush();

  private:
    static constexpr std::size_t kCapacity = 1 << 18;
    static constexpr std::size_t kSmallCapacity = 4096;
    static_assert(kSmallCapacity >= kMaxLfChars, "any number must fit either buffer");
    // Makes room for `bytes` more characters, writing out what is gathered if need be.
    char* Room(std::size_t bytes);

    std::FILE* stream_;
    std::unique_ptr<char[]> large_;
    char small_[kSmallCapacity];
    char* buffer_;
    std::size_t capacity_;
    std::size_t used_ = 0;
};
