/*
 * Flushes standard output, and on the first failed flush complains once and sets a flag that turns
 * the exit status to 1.
 */
#include "shell/StandardOutput.h"

#include "base/Complain.h"
#include "base/ErrorCause.h"

#include <cstdio>

namespace {

bool gOutputFailed = false;

} // namespace

void FlushStandardOutput() {
    int error = FlushError(stdout);
    if (error != 0 && !gOutputFailed) {
        gOutputFailed = true;
        Complain("cannot write to standard output: " + CauseText(error));
    }
}

int FinishStandardOutput() {
    FlushStandardOutput();
    return gOutputFailed ? 1 : 0;
}
