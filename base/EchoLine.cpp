#include "base/EchoLine.h"

#include <unistd.h>

std::string ShowControlBytes(const std::string& text) {
    std::string shown;
    shown.reserve(text.size());
    for (char c : text) {
        unsigned char byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != '\t') || byte == 0x7F) {
            shown += '^';
            shown += static_cast<char>(byte ^ 0x40); // 0x1B -> '[', 0x7F -> '?'
        } else {
            shown += c;
        }
    }
    return shown;
}

std::string EchoLine(const std::string& text) {
    static const bool toTerminal = isatty(STDOUT_FILENO) == 1;
    return toTerminal ? ShowControlBytes(text) : text;
}
