#pragma once

#include <string>

// Text from a file, as the console shows it. On a terminal every control byte but tab
// (below 0x20, and 0x7F) is shown in caret notation, as `cat -v` shows it: ESC as "^[",
// BEL as "^G", NUL as "^@", DEL as "^?". So a file cannot retitle, clear or reprogram the
// user's terminal through a message. To a pipe or a file the text goes out unchanged.
std::string EchoLine(const std::string& text);

// `text` with its control bytes in caret notation, whatever standard output is.
std::string ShowControlBytes(const std::string& text);
