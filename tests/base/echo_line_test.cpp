#include "base/EchoLine.h"

#include <gtest/gtest.h>

namespace {

struct EchoCase {
    const char* why;
    std::string text;
    std::string shown;
};

TEST(ShowControlBytes, ControlBytesInCaretNotation) {
    const EchoCase cases[] = {
        {"plain text unchanged", "EDGE2 a b", "EDGE2 a b"},
        {"empty line", "", ""},
        {"tab is kept: it is part of ordinary text", "VERTEX2\t0", "VERTEX2\t0"},
        {"a terminal title sequence is defused", "\x1b]0;owned\x07", "^[]0;owned^G"},
        {"clear screen", "x\x1b[2Jy", "x^[[2Jy"},
        {"delete", "a\x7f", "a^?"},
        {"NUL in the middle no longer cuts the line short", std::string("a\0b", 3), "a^@b"},
        {"lowest and highest control bytes", "\x01\x1f", "^A^_"},
        {"a caret itself stays as it is", "^[", "^["},
        {"bytes above 0x7F are left to the terminal's encoding", "\xc3\xa9\x80\xff",
         "\xc3\xa9\x80\xff"},
    };
    for (const EchoCase& c : cases) {
        EXPECT_EQ(ShowControlBytes(c.text), c.shown) << c.why;
    }
}

TEST(ShowControlBytes, NoControlByteButTabComesThrough) {
    for (int byte = 0; byte < 256; ++byte) {
        std::string text(1, static_cast<char>(byte));
        bool control = (byte < 0x20 && byte != '\t') || byte == 0x7F;
        std::string shown = ShowControlBytes(text);
        if (!control) {
            EXPECT_EQ(shown, text) << byte;
            continue;
        }
        ASSERT_EQ(shown.size(), 2u) << byte;
        EXPECT_EQ(shown[0], '^') << byte;
        EXPECT_TRUE(shown[1] >= '?' && shown[1] <= '_') << byte;
    }
}

// The tests' standard output is captured, not a terminal: the text passes unchanged.
TEST(EchoLine, UnchangedWhenNotATerminal) {
    std::string raw("\x1b[2J\0z", 6);
    EXPECT_EQ(EchoLine(raw), raw);
}

} // namespace
