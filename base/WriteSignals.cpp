/*
 * Keeps writes from ending the program: SIGXFSZ is ignored for the whole run, and SIGPIPE is
 * blocked while a WriteSignalsHeld lives.
 */
#include "base/WriteSignals.h"

#include <ctime>

namespace {

bool PipeSignalPending() {
    sigset_t pending;
    sigpending(&pending);
    return sigismember(&pending, SIGPIPE) == 1;
}

} // namespace

void IgnoreFileSizeSignal() {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
}

WriteSignalsHeld::WriteSignalsHeld() {
    sigemptyset(&pipeSignal_);
    sigaddset(&pipeSignal_, SIGPIPE);
    sigprocmask(SIG_BLOCK, &pipeSignal_, &previousMask_);
    pipeWasPending_ = PipeSignalPending();
}

WriteSignalsHeld::~WriteSignalsHeld() {
    // Only a SIGPIPE that became pending during this span is discarded; one already pending is
    // left for the restored mask.
    if (!pipeWasPending_ && PipeSignalPending()) {
        struct timespec noWait = {0, 0};
        sigtimedwait(&pipeSignal_, nullptr, &noWait);
    }
    sigprocmask(SIG_SETMASK, &previousMask_, nullptr);
}
