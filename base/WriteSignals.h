#pragma once

#include <csignal>

// Makes a write past the file-size limit (`ulimit -f`) fail with EFBIG instead of SIGXFSZ
// ending the program, for the whole run: every file the program writes (a save, a picture)
// then reports the limit like a full disk. Called first thing at start-up.
void IgnoreFileSizeSignal();

// While it lives, a write that meets a pipe whose reader has gone fails with EPIPE instead
// of SIGPIPE ending the program: a save reports it like a full disk. A SIGPIPE raised
// meanwhile is taken before the signal is let through again.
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
};
