/*
 * Checks CauseText, which turns an errno or one of the program's own cause codes into words. It
 * also checks FlushError, which flushes a stream and gives the errno of a failed write. When the
 * stream had failed earlier without an errno from the flush, it gives kEarlierWriteFailed.
 */
#include "base/ErrorCause.h"
#include "base/WriteSignals.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

TEST(CauseText, TheSystemsWordsForAnErrno) {
    for (int error : {EACCES, EROFS, ENOSPC, EFBIG, EPIPE, EISDIR}) {
        EXPECT_EQ(CauseText(error), std::strerror(error));
    }
    EXPECT_EQ(CauseText(ENOSPC), "No space left on device");
}

// Our own causes are words of ours, never the system's "Unknown error".
TEST(CauseText, OurOwnCausesInWords) {
    const struct {
        int cause;
        const char* text;
    } cases[] = {
        {kNullInName, "The name holds a null character"},
        {kNameMoved, "The name came to lead to another file while it was opened"},
        {kEarlierWriteFailed, "An earlier write failed"},
        {kNotRegularFile, "Not a regular file"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CauseText(c.cause), c.text);
        // An own code and the errno of the same number must not give the same words.
        EXPECT_NE(CauseText(c.cause), std::strerror(c.cause));
    }
}

TEST(FlushError, NoneWhenEverythingIsWritten) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::fputs("all of it\n", file);
    EXPECT_EQ(FlushError(file), 0);
    std::fclose(file);
}

TEST(FlushError, TheErrnoOfTheFailingFlush) {
    // Writes to /dev/full fail with ENOSPC.
    std::FILE* full = std::fopen("/dev/full", "w");
    ASSERT_NE(full, nullptr);
    std::fputs("no room\n", full);
    EXPECT_EQ(FlushError(full), ENOSPC);
    std::fclose(full);

    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]); // the reader is gone
    std::FILE* pipe = fdopen(ends[1], "w");
    ASSERT_NE(pipe, nullptr);
    {
        WriteSignalsHeld held; // EPIPE, not the end of the tests
        std::fputs("nobody reads\n", pipe);
        EXPECT_EQ(FlushError(pipe), EPIPE);
    }
    std::fclose(pipe);
}

// A failure the flush itself does not repeat is still a failure.
TEST(FlushError, AnEarlierFailureWithoutAnErrno) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::fputs("written\n", file);
    ASSERT_EQ(std::fflush(file), 0);
    // A second, write-only stream on the same file: reading from it fails and sets its error
    // indicator without any write, and its flush has nothing to write.
    std::FILE* writeOnly = fdopen(dup(fileno(file)), "w");
    ASSERT_NE(writeOnly, nullptr);
    EXPECT_EQ(std::fgetc(writeOnly), EOF); // sets the stream's error indicator
    ASSERT_TRUE(std::ferror(writeOnly));
    // The flush itself succeeds, yet the earlier error still gives kEarlierWriteFailed.
    EXPECT_EQ(FlushError(writeOnly), kEarlierWriteFailed);
    std::fclose(writeOnly);
    std::fclose(file);
}

} // namespace
