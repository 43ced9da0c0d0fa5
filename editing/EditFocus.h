#pragma once

namespace calyra {

// What the hand is on, shared by the editor's parts: the channel edited, the
// selected band, and the handle drawn selected (the last one moved or
// clicked; none at start).
struct EditFocus {
    unsigned channel = 0;
    unsigned band = 1;
    int markedHandle = -1;
};

} // namespace calyra
