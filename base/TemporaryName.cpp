/*
 * Keeps one temporary name in a folder, known to a signal handler through the globals gFolder,
 * gHeld and gName, so only one object can use them at a time. The constructor records the folder
 * and installs RemoveNameAndEnd for each ending signal left at its default. Make draws random
 * names and calls `make` with those signals blocked until one is free. RenameOver moves the held
 * name onto the target and lets it go. The destructor removes a name still held, then restores the
 * earlier actions.
 */
#include "base/TemporaryName.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

namespace {

// Indices match previous_ and installed_, whose size kSignalCount is 3.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr char kPrefix[] = ".graph-save-";
constexpr std::size_t kRandomChars = 6;
constexpr int kAttempts = 100;

// What the handler reads: the folder, and the name held. The name is written only while
// gHeld is false, and gHeld is set once the file of that name exists.
std::atomic<int> gFolder{-1};
std::atomic<bool> gHeld{false};
// Prefix of 12 characters, 6 random ones and the terminator at index 18: 19 bytes.
char gName[sizeof kPrefix + kRandomChars];
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the signal handler reads these");

// Resets the signal to its default and raises it again, so the program ends as the signal would
// have ended it; without the reset, raise would re-enter this handler.
extern "C" void RemoveNameAndEnd(int signal) {
    if (gHeld.load()) {
        unlinkat(gFolder.load(), gName, 0);
    }
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(signal, &byDefault, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    // While the handler runs, the signal it handles is blocked, so it must be unblocked for raise
    // to take effect before the handler returns.
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
}

sigset_t EndingSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    for (int signal : kEndingSignals) {
        sigaddset(&signals, signal);
    }
    return signals;
}

// Holds the ending signals back from this thread while it lives.
class EndingSignalsBlocked {
  public:
    EndingSignalsBlocked() {
        sigset_t signals = EndingSignals();
        sigprocmask(SIG_BLOCK, &signals, &previous_);
    }
    ~EndingSignalsBlocked() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    EndingSignalsBlocked(const EndingSignalsBlocked&) = delete;
    EndingSignalsBlocked& operator=(const EndingSignalsBlocked&) = delete;

  private:
    sigset_t previous_;
};

// A fresh random name after the prefix. The random bytes come from the kernel; the clock
// stands in where it has none to give. std::rand is left alone: `generate` draws from it.
void MakeRandomName(char* name) {
    static const char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[kRandomChars];
    // A failure or a short read, including EAGAIN from GRND_NONBLOCK before the kernel is ready,
    // falls back to the clock.
    if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        // Two fallback names drawn in the same nanosecond still mix differently.
        static unsigned counter = 0;
        struct timespec now;
        clock_gettime(CLOCK_REALTIME, &now);
        unsigned long mixed = static_cast<unsigned long>(now.tv_nsec) * 2654435761u ^
                              static_cast<unsigned long>(getpid()) << 16 ^ ++counter;
        for (unsigned char& byte : bytes) {
            byte = static_cast<unsigned char>(mixed);
            mixed = mixed * 6364136223846793005ull + 1442695040888963407ull;
            byte ^= static_cast<unsigned char>(mixed >> 56);
        }
    }
    std::memcpy(name, kPrefix, sizeof kPrefix - 1);
    for (std::size_t i = 0; i < kRandomChars; ++i) {
        // 62 letters; a byte of 200 gives 200 % 62 = 14, 'O'.
        name[sizeof kPrefix - 1 + i] = kAlphabet[bytes[i] % (sizeof kAlphabet - 1)];
    }
    name[sizeof kPrefix - 1 + kRandomChars] = '\0';
}

} // namespace

TemporaryName::TemporaryName(int folder) {
    gFolder = folder;
    gHeld = false;
    struct sigaction handler = {};
    handler.sa_handler = RemoveNameAndEnd;
    handler.sa_mask = EndingSignals();
    handler.sa_flags = SA_RESTART;
    for (int i = 0; i < kSignalCount; ++i) {
        sigaction(kEndingSignals[i], nullptr, &previous_[i]);
        // Ignored signals and ones with a handler keep their action; installed_ marks what the
        // destructor must restore.
        if ((previous_[i].sa_flags & SA_SIGINFO) == 0 && previous_[i].sa_handler == SIG_DFL) {
            installed_[i] = sigaction(kEndingSignals[i], &handler, nullptr) == 0;
        }
    }
}

TemporaryName::~TemporaryName() {
    {
        // Blocked so that the handler never sees gHeld true for a name this code has already
        // removed.
        EndingSignalsBlocked blocked;
        if (gHeld) {
            unlinkat(gFolder, gName, 0);
            gHeld = false;
        }
    }
    // Restored only after the name is gone, so a signal until then still removes it.
    for (int i = 0; i < kSignalCount; ++i) {
        if (installed_[i]) {
            sigaction(kEndingSignals[i], &previous_[i], nullptr);
        }
    }
}

int TemporaryName::Make(const std::function<int(int folder, const char* name)>& make) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // A signal that arrives during an attempt stays pending until the end of that iteration,
        // when gHeld already tells the handler the truth.
        EndingSignalsBlocked blocked;
        MakeRandomName(gName);
        int error = make(gFolder, gName);
        if (error == 0) {
            gHeld = true;
            return 0;
        }
        // Only a taken name is retried; 100 taken names in a row give EEXIST.
        if (error != EEXIST) {
            return error;
        }
    }
    return EEXIST;
}

int TemporaryName::RenameOver(const std::string& target) {
    EndingSignalsBlocked blocked;
    if (!gHeld) {
        return ENOENT;
    }
    // On failure the name stays held, so the destructor or the handler still removes it.
    if (renameat(gFolder, gName, gFolder, target.c_str()) != 0) {
        return errno;
    }
    // The name is now the target, so the saved file must not be removed.
    gHeld = false;
    return 0;
}
