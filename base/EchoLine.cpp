/*
 * Asks isatty once and keeps the answer for every later call.
 */
#include "base/EchoLine.h"

#include <unistd.h>

bool StandardOutputIsTerminal() {
    static const bool toTerminal = isatty(STDOUT_FILENO) == 1;
    return toTerminal;
}
