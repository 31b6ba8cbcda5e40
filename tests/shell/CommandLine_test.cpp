/*
 * Checks ParseCommandLine against a table of argument lists. Each case gives the arguments after
 * the program name, the action expected, and the flags, file and error text that go with it. The
 * test reads each case through Parse and compares the action and the error for every case, but
 * compares the flags and the file only when the expected action is Run.
 */
#include "shell/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Action = CommandLine::Action;

// The vector is taken by value, so inserting the program name as the first argument leaves the
// case table untouched. The argument count includes that name: {"g.txt"} is passed as a count of
// 2.
CommandLine Parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "graph-path-solver");
    return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

// `why` is streamed with each failed expectation to name the case. runDemos, loadFile and file are
// compared only for Run cases, so their values in other rows go unchecked.
struct ParseCase {
    const char* why;
    std::vector<const char*> arguments;
    Action action;
    bool runDemos;
    bool loadFile;
    std::string file;
    std::string error;
};

// The cases pin the parse rules. An empty string and a lone dash are file names, and every
// argument after "--" is a file name. The first of --help and --version decides the action. An
// unknown option is refused even after --help, and a file beside --help or --version is refused.
const ParseCase kParseCases[] = {
    {"nothing: start as always", {}, Action::Run, true, false, "", ""},
    {"skip the demonstrations", {"--no-demos"}, Action::Run, false, false, "", ""},
    {"a file to load", {"g.txt"}, Action::Run, true, true, "g.txt", ""},
    {"options and the file in any order",
     {"g.txt", "--no-demos"},
     Action::Run,
     false,
     true,
     "g.txt",
     ""},
    {"a file name is taken as it is",
     {"my graph.txt "},
     Action::Run,
     true,
     true,
     "my graph.txt ",
     ""},
    {"an empty file name is still a file", {""}, Action::Run, true, true, "", ""},
    {"a lone dash is a file name", {"-"}, Action::Run, true, true, "-", ""},
    {"after -- a dash starts a file name",
     {"--", "--no-demos"},
     Action::Run,
     true,
     true,
     "--no-demos",
     ""},
    {"options before --", {"--no-demos", "--", "-g"}, Action::Run, false, true, "-g", ""},
    {"help", {"--help"}, Action::ShowHelp, true, false, "", ""},
    {"help beside another option",
     {"--no-demos", "--help"},
     Action::ShowHelp,
     false,
     false,
     "",
     ""},
    {"an unknown option after help is still told",
     {"--help", "--bad"},
     Action::Refuse,
     true,
     false,
     "",
     "unknown option '--bad'"},
    {"version", {"--version"}, Action::ShowVersion, true, false, "", ""},
    {"the first of help and version decides",
     {"--version", "--help"},
     Action::ShowVersion,
     true,
     false,
     "",
     ""},
    {"a file is refused beside version",
     {"--version", "extra"},
     Action::Refuse,
     true,
     false,
     "",
     "--version takes no FILE, but 'extra' was given"},
    {"a file is refused before help",
     {"g.txt", "--help"},
     Action::Refuse,
     true,
     false,
     "",
     "--help takes no FILE, but 'g.txt' was given"},
    {"a second file after version is refused as two files",
     {"--version", "a.txt", "b.txt"},
     Action::Refuse,
     true,
     false,
     "",
     "only one FILE can be given, not both 'a.txt' and 'b.txt'"},
    {"unknown long option",
     {"--demos"},
     Action::Refuse,
     true,
     false,
     "",
     "unknown option '--demos'"},
    {"unknown short option", {"-h"}, Action::Refuse, true, false, "", "unknown option '-h'"},
    {"options are matched exactly",
     {"--no-demos=1"},
     Action::Refuse,
     true,
     false,
     "",
     "unknown option '--no-demos=1'"},
    {"an unknown option stops before help",
     {"--x", "--help"},
     Action::Refuse,
     true,
     false,
     "",
     "unknown option '--x'"},
    {"two files",
     {"a.txt", "b.txt"},
     Action::Refuse,
     true,
     false,
     "",
     "only one FILE can be given, not both 'a.txt' and 'b.txt'"},
};

TEST(CommandLine, ArgumentsGiveTheirAction) {
    for (const ParseCase& c : kParseCases) {
        CommandLine parsed = Parse(c.arguments);
        EXPECT_EQ(parsed.action, c.action) << c.why;
        EXPECT_EQ(parsed.error, c.error) << c.why;
        // Rows such as "help beside another option" list runDemos false, but that value is never
        // compared, because the action there is ShowHelp.
        if (c.action == Action::Run) {
            EXPECT_EQ(parsed.runDemos, c.runDemos) << c.why;
            EXPECT_EQ(parsed.loadFile, c.loadFile) << c.why;
            EXPECT_EQ(parsed.file, c.file) << c.why;
        }
    }
}

} // namespace
