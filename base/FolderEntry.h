#pragma once

#include "base/Descriptor.h"

#include <string>

// A name in an open folder. Whatever is done through the folder's descriptor stays in that
// folder, even when the folder is renamed or moved meanwhile.
struct FolderEntry {
    Descriptor folder;
    std::string name;
};

// Opens the folder that holds the file `path` leads to once the symbolic links at its end are
// followed, so that a link stays a link and its target is the file replaced; a dangling
// link leads to the file it names. 0, or the errno that stopped it.
int OpenFolderEntry(const std::string& path, FolderEntry& entry);
