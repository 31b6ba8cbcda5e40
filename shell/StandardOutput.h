#pragma once

// Flushes standard output. The first time a write to it is found to have failed (a full
// device, a pipe whose reader has gone while SIGPIPE is ignored), standard error says so,
// once: the program goes on, but ends with status 1.
void FlushStandardOutput();

// Flushes standard output a last time and gives the program's exit status: 0, or 1 when
// any write to standard output failed.
int FinishStandardOutput();
