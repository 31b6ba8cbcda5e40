#pragma once

#include <csignal>
#include <functional>
#include <string>

// A temporary name in a folder that no ending signal leaves behind. While the object lives,
// SIGINT, SIGTERM and SIGHUP, each whose action is the default (an ignored one stays
// ignored), first remove the name it holds and then end the program at once, as they would
// have. The name is made and recorded with those signals blocked, so that no moment leaves
// a name the handler does not know. One object at a time.
class TemporaryName {
  public:
    explicit TemporaryName(int folder);
    ~TemporaryName(); // removes the name still held; the signals get back their actions
    TemporaryName(const TemporaryName&) = delete;
    TemporaryName& operator=(const TemporaryName&) = delete;

    // Makes a fresh name ".graph-save-XXXXXX" in the folder through `make`, which is given
    // the folder and the name and returns 0 or an errno; a name taken already (EEXIST) is
    // passed over for another. 0, or the errno that stopped it.
    int Make(const std::function<int(int folder, const char* name)>& make);

    // Renames the name held over `target`, in the same folder. 0, or the errno.
    int RenameOver(const std::string& target);

  private:
    static constexpr int kSignalCount = 3;
    struct sigaction previous_[kSignalCount];
    bool installed_[kSignalCount] = {};
};
