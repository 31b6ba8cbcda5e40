/*
 * Checks that EchoLine shows control bytes other than tab in caret notation when its output is a
 * terminal. Otherwise it passes the bytes through as "%s" would, stopping at the first NUL and
 * reporting that it did.
 */
#include "base/EchoLine.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

struct Collected {
    // A sink that keeps every part EchoLine hands to its Text member.
    std::string text;
    void Text(std::string_view part) { text.append(part); }
};

// The line as a message shows it on a terminal, or to a pipe.
std::string Shown(const std::string& line, bool toTerminal = true) {
    Collected sink;
    EchoLine(sink, line, toTerminal);
    return sink.text;
}

struct EchoCase {
    const char* why;
    std::string text;
    std::string shown;
};

TEST(EchoLine, ControlBytesInCaretNotationOnATerminal) {
    const EchoCase cases[] = {
        {"plain text unchanged", "EDGE2 a b", "EDGE2 a b"},
        {"empty line", "", ""},
        {"tab is kept: it is part of ordinary text", "VERTEX2\t0", "VERTEX2\t0"},
        {"a terminal title sequence is defused", "\x1b]0;owned\x07", "^[]0;owned^G"},
        {"clear screen", "x\x1b[2Jy", "x^[[2Jy"},
        {"delete", "a\x7f", "a^?"},
        {"NUL in the middle does not cut the line short", std::string("a\0b", 3), "a^@b"},
        {"lowest and highest control bytes", "\x01\x1f", "^A^_"},
        {"a caret itself stays as it is", "^[", "^["},
        {"bytes above 0x7F are left to the terminal's encoding", "\xc3\xa9\x80\xff",
         "\xc3\xa9\x80\xff"},
    };
    for (const EchoCase& c : cases) {
        EXPECT_EQ(Shown(c.text), c.shown) << c.why;
    }
}

TEST(EchoLine, NoControlByteButTabComesThroughToATerminal) {
    for (int byte = 0; byte < 256; ++byte) {
        std::string text(1, static_cast<char>(byte));
        // Control means below 0x20 except tab, or DEL; bytes 0x80 and up pass through.
        bool control = (byte < 0x20 && byte != '\t') || byte == 0x7F;
        std::string shown = Shown(text);
        if (!control) {
            EXPECT_EQ(shown, text) << byte;
            continue;
        }
        ASSERT_EQ(shown.size(), 2u) << byte;
        EXPECT_EQ(shown[0], '^') << byte;
        // Caret notation flips bit 0x40, so 0x00 to 0x1F become ^@ to ^_ and DEL becomes ^?, all
        // between '?' and '_'.
        EXPECT_TRUE(shown[1] >= '?' && shown[1] <= '_') << byte;
    }
}

// To a pipe or a file the bytes pass unchanged, as "%s" prints them: up to the first NUL,
// which also ends the parts that follow.
TEST(EchoLine, UnchangedUpToItsFirstNulWhenNotATerminal) {
    EXPECT_EQ(Shown("\x1b[2J z\x7f", false), "\x1b[2J z\x7f");
    Collected sink;
    EXPECT_TRUE(EchoLine(sink, "ab", false));
    // A NUL cut the line: false comes back, only "c" is added, and the sink holds "abc".
    EXPECT_FALSE(EchoLine(sink, std::string_view("c\0d", 3), false));
    EXPECT_EQ(sink.text, "abc");
    Collected shown;
    // On a terminal the NUL shows as ^@ and nothing is cut, so true comes back.
    EXPECT_TRUE(EchoLine(shown, std::string_view("c\0d", 3), true));
    EXPECT_EQ(shown.text, "c^@d");
}

} // namespace
