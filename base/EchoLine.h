#pragma once

#include <string_view>

// Whether standard output is a terminal, as it was when the program first asked.
bool StandardOutputIsTerminal();

// Appends `text`, a line of a file or a part of one, to `sink` (anything with
// Text(std::string_view)) as a message prints it with "%s": up to its first NUL byte.
// On a terminal (`toTerminal`) every control byte but tab (below 0x20, and 0x7F) is shown
// in caret notation, as `cat -v` shows it: ESC as "^[", BEL as "^G", DEL as "^?", and NUL
// as "^@" rather than ending the line. So a file cannot retitle, clear or reprogram the
// user's terminal through a message. To a pipe or a file the bytes go out unchanged.
// Returns false once a NUL byte ended the line, so that a line written in parts stops there.
template <typename Sink> bool EchoLine(Sink& sink, std::string_view text, bool toTerminal) {
    auto special = [toTerminal](char c) {
        const unsigned char byte = static_cast<unsigned char>(c);
        return toTerminal ? (byte < 0x20 && byte != '\t') || byte == 0x7F : byte == 0;
    };
    while (!text.empty()) {
        std::size_t plain = 0;
        while (plain < text.size() && !special(text[plain])) {
            ++plain;
        }
        sink.Text(text.substr(0, plain));
        if (plain == text.size()) {
            return true;
        }
        if (!toTerminal) {
            return false;
        }
        // 0x1B -> '[', 0x7F -> '?'
        const char caret[2] = {'^', static_cast<char>(text[plain] ^ 0x40)};
        sink.Text(std::string_view(caret, 2));
        text.remove_prefix(plain + 1);
    }
    return true;
}
