/*
 * Wraps libedit's line editor and history for a terminal prompt, keeping the history in a file
 * between runs. The constructor sets up both handles and loads the file. Each ReadLine strips the
 * line end, enters the line into the history and rewrites the whole file. Every history failure
 * goes through HistoryFailed, which complains once and stops further writes for the run. Release
 * frees both handles and nulls them, so it can run from the constructor's failure path and again
 * from the destructor.
 */
#include "shell/LineEditor.h"

#include "base/Complain.h"
#include "base/ErrorCause.h"
#include "base/LineEnds.h"
#include "base/SaveFile.h"

#include <cerrno>
#include <histedit.h>
#include <sys/stat.h>
#include <utility>

namespace {

// Commands kept, and the longest kept: a history file stays small whatever is typed.
constexpr int kHistoryLines = 1000;
// Longer lines still run as commands, but are left out of the history.
constexpr std::size_t kLongestRemembered = 4096;

// The welcome line above stands for the prompt.
char* NoPrompt(EditLine*) {
    // Static and writable because the prompt function returns a char* that must outlive each call.
    static char empty[] = "";
    return empty;
}

// What terminals send for Home, End and Delete, beside what their terminfo entry says.
const char* const kKeyBindings[][2] = {
    {"\\e[H", "ed-move-to-beg"},  {"\\e[F", "ed-move-to-end"},  {"\\eOH", "ed-move-to-beg"},
    {"\\eOF", "ed-move-to-end"},  {"\\e[1~", "ed-move-to-beg"}, {"\\e[4~", "ed-move-to-end"},
    {"\\e[7~", "ed-move-to-beg"}, {"\\e[8~", "ed-move-to-end"}, {"\\e[3~", "ed-delete-next-char"},
};

} // namespace

LineEditor::LineEditor(std::FILE* input, HistoryPlace place)
    : editor_(el_init("graph-path-solver", input, stdout, stderr)), history_(history_init()),
      place_(std::move(place)) {
    // Whichever of the two was made is freed, and Ready then reports false because editor_ is
    // null.
    if (editor_ == nullptr || history_ == nullptr) {
        Release();
        return;
    }
    HistEvent event;
    history(history_, &event, H_SETSIZE, kHistoryLines);
    // With H_SETUNIQUE, a line equal to the one entered just before it is not stored again.
    history(history_, &event, H_SETUNIQUE, 1);
    el_set(editor_, EL_EDITOR, "emacs");
    // Ctrl-C and the like find the terminal as it was before the line was edited.
    el_set(editor_, EL_SIGNAL, 1);
    el_set(editor_, EL_PROMPT, NoPrompt);
    el_set(editor_, EL_HIST, history, history_);
    for (const auto& binding : kKeyBindings) {
        // The escapes are written as text for libedit's bind to decode; the argument list ends
        // with nullptr.
        el_set(editor_, EL_BIND, binding[0], binding[1], nullptr);
    }
    LoadHistory();
}

LineEditor::~LineEditor() {
    Release();
}

void LineEditor::Release() {
    if (editor_ != nullptr) {
        el_end(editor_);
        editor_ = nullptr;
    }
    if (history_ != nullptr) {
        history_end(history_);
        history_ = nullptr;
    }
}

bool LineEditor::ReadLine(std::string& line) {
    int count = 0;
    const char* read = el_gets(editor_, &count);
    // A null result or no characters means the input ended or could not be read.
    if (read == nullptr || count <= 0) {
        return false;
    }
    line.assign(read, static_cast<std::size_t>(count));
    DropLineEnd(line);
    Remember(line);
    return true;
}

void LineEditor::LoadHistory() {
    if (!place_.problem.empty()) {
        HistoryFailed(place_.problem);
        return;
    }
    struct stat file;
    if (stat(place_.file.c_str(), &file) != 0) {
        // A missing file is the normal first run and is not reported; any other error is.
        if (errno != ENOENT) { // no file yet: the first run
            HistoryFailed("cannot read " + place_.file + ": " + CauseText(errno) + ".");
        }
        return;
    }
    // Without this check, a folder or device at that path would be handed to the history loader.
    if (!S_ISREG(file.st_mode)) {
        HistoryFailed("cannot read " + place_.file + ": " + CauseText(kNotRegularFile) + ".");
        return;
    }
    HistEvent event;
    if (history(history_, &event, H_LOAD, place_.file.c_str()) < 0) {
        HistoryFailed("cannot read " + place_.file + ".");
    }
}

void LineEditor::Remember(const std::string& line) {
    if (line.empty() || line.size() > kLongestRemembered) {
        return;
    }
    HistEvent event;
    history(history_, &event, H_ENTER, line.c_str());
    // After a complaint the line stays in memory, and nothing more is written.
    if (complained_) {
        return; // kept for this run only
    }
    // The folders are made before every save, so one removed during the run is made again.
    if (int error = MakeFolders(place_.folder)) {
        HistoryFailed("cannot make " + place_.folder + ": " + CauseText(error) + ".");
        return;
    }
    // The whole history, at most kHistoryLines lines, is written out each time.
    const SaveOutcome outcome = SaveFile(place_.file, [this](std::FILE* stream) {
        HistEvent saved;
        history(history_, &saved, H_SAVE_FP, stream);
    });
    if (outcome.result != SaveOutcome::Result::Saved) {
        HistoryFailed("cannot write " + place_.file + ": " + FailureText(outcome));
    }
}

void LineEditor::HistoryFailed(const std::string& why) {
    if (!complained_) {
        complained_ = true;
        Complain("the history of commands is not kept: " + why);
    }
}
