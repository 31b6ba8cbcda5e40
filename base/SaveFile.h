#pragma once

#include <cstdio>
#include <functional>
#include <string>

// How a save went, and what it leaves where it failed.
struct SaveOutcome {
    enum class Result {
        Saved,
        CannotOpen, // nothing was touched: the name cannot be written, or not safely
        Failed,     // the write itself failed
    };
    enum class Left {
        OldFileKept,   // the file that was there is as it was
        NoFileMade,    // there was no file, and there is none
        WrittenInPlace // a device or a FIFO got part of the text
    };
    Result result = Result::Saved;
    int error = 0; // why it failed: an errno, or one of ours (base/ErrorCause.h)
    Left left = Left::OldFileKept;
};

// Saves what `write` writes to the stream it is given as the file `path`, never leaving less
// than there was. A regular file, or a name that does not exist yet, is written whole to a
// new file in the same folder and only then put in its place. Any other target (a device, a
// FIFO with a reader) is written in place, as it cannot be replaced; nothing waits to be
// opened, so a FIFO without a reader is a target that cannot be opened.
SaveOutcome SaveFile(const std::string& path, const std::function<void(std::FILE*)>& write);

// Why a save that did not succeed failed and what it left, in sentences for the user:
// "No space left on device. The old file is kept."
std::string FailureText(const SaveOutcome& outcome);
