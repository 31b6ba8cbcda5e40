#pragma once

#include "shell/HistoryFile.h"

#include <cstdio>
#include <string>

struct editline;
struct history;

// Reads command lines at a terminal through libedit: the arrows, Home and End and the kill
// keys edit the line, and Up and Down walk the commands typed before, in this run and in
// earlier ones. The history is read from its file at the start and written back after each
// line, bounded; when that fails, standard error says so once and the prompt goes on.
class LineEditor {
  public:
    // `input` and standard output must be terminals.
    LineEditor(std::FILE* input, HistoryPlace place);
    ~LineEditor();
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;

    // Whether libedit could be set up; when not, nothing else may be called.
    bool Ready() const { return editor_ != nullptr; }

    // The next line, without its line end; false at the end of the input.
    bool ReadLine(std::string& line);

  private:
    void Release();
    void LoadHistory();
    void Remember(const std::string& line);
    // Says once, on standard error, that the history is not kept, and why.
    void HistoryFailed(const std::string& why);

    struct editline* editor_;
    struct history* history_;
    HistoryPlace place_;
    bool complained_ = false;
};
