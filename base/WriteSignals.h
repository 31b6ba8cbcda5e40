#pragma once

#include <csignal>

// While it lives, a write that meets a pipe whose reader has gone fails with EPIPE, and one
// past the file-size limit fails with EFBIG, instead of SIGPIPE or SIGXFSZ ending the
// program: a save reports them like a full disk. A SIGPIPE raised meanwhile is taken
// before the signal is let through again; SIGXFSZ gets back its earlier disposition.
class WriteSignalsHeld {
  public:
    WriteSignalsHeld();
    ~WriteSignalsHeld();
    WriteSignalsHeld(const WriteSignalsHeld&) = delete;
    WriteSignalsHeld& operator=(const WriteSignalsHeld&) = delete;

  private:
    sigset_t pipeSignal_;
    sigset_t previousMask_;
    bool pipeWasPending_ = false;
    struct sigaction previousFileSize_;
};
