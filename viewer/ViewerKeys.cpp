/*
 * Defines the viewer's key help as data: a heading and a table of key and meaning pairs, whose
 * length is worked out from the table itself.
 */
#include "viewer/ViewerKeys.h"

const char* const kViewerKeysHeading = "Keys in the viewer";

const ViewerKey kViewerKeys[] = {
    {"Left / Right", "Move the camera along x"},
    {"Up / Down", "Move the camera along y"},
    {"A / Z", "Move the camera towards the graph / away from it"},
    {"Left-button drag", "Turn the camera around the centre, tilt it"},
    {"Mouse wheel", "Move the camera towards the centre / away"},
    {"R", "Put the camera back where the window started"},
    {"F", "Frame the whole graph"},
    {"B", "Show or hide the bounding box, here and later"},
    {"P", "Points of 1, 3 or 5 pixels"},
    {"E", "Mark the path's start and end, draw it wider"},
    {"F1", "Show or hide these keys in the window"},
    {"F12", "Save the picture to the first free graph-N.png"},
    {"Escape", "Close the viewer"},
};

// Derived from the array's size, so a row added or removed changes the count with no other edit;
// the thirteen rows here give 13.
const std::size_t kViewerKeyCount = sizeof kViewerKeys / sizeof kViewerKeys[0];
