#pragma once

#include <string>
#include <vector>

// The folders where the program looks for the files it ships with ("verdana.ttf",
// "GraphTest2.txt", "Graph.txt"), in order: the working directory (written ""), the
// installed data folder, then the folder of the executable. The last two are left out when
// the executable cannot be located.
std::vector<std::string> DataFolders();

// The path of `name` in the first of `folders` that holds it as a regular file. The bare
// name when that is the working directory, or when no folder holds it, so that opening it
// then fails and is reported exactly as before.
std::string FindDataFile(const std::string& name, const std::vector<std::string>& folders);

// The same over DataFolders().
std::string FindDataFile(const std::string& name);
