#include "base/WriteSignals.h"

#include <ctime>

namespace {

bool PipeSignalPending() {
    sigset_t pending;
    sigpending(&pending);
    return sigismember(&pending, SIGPIPE) == 1;
}

} // namespace

WriteSignalsHeld::WriteSignalsHeld() {
    sigemptyset(&pipeSignal_);
    sigaddset(&pipeSignal_, SIGPIPE);
    sigprocmask(SIG_BLOCK, &pipeSignal_, &previousMask_);
    pipeWasPending_ = PipeSignalPending();
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, &previousFileSize_);
}

WriteSignalsHeld::~WriteSignalsHeld() {
    sigaction(SIGXFSZ, &previousFileSize_, nullptr);
    if (!pipeWasPending_ && PipeSignalPending()) {
        struct timespec noWait = {0, 0};
        sigtimedwait(&pipeSignal_, nullptr, &noWait);
    }
    sigprocmask(SIG_SETMASK, &previousMask_, nullptr);
}
