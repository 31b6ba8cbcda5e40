#pragma once

#include <cstddef>

// One line of the viewer's keys: the keys or mouse action, and what it does.
struct ViewerKey {
    const char* keys;
    const char* meaning;
};

// The viewer's keys and mouse, as `help all` lists them after its heading and F1 shows them
// in the window.
extern const char* const kViewerKeysHeading;
extern const ViewerKey kViewerKeys[];
extern const std::size_t kViewerKeyCount;
