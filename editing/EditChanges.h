#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace calyra {

// Who hears of the editor's changes: every view listens, and hears the bits
// of one change together after it is made, so that it repaints or re-reads
// what the bits name.
class EditChanges {
public:
    enum Change : unsigned {
        recordChanged = 1u << 0,   // the record the editors show
        curvesChanged = 1u << 1,   // responses and curve paths
        controlsChanged = 1u << 2, // handles, band types, knobs, model buttons, channel
        pageChanged = 1u << 3,     // shown page, section buttons, EQ-mode selector
        historyChanged = 1u << 4,  // canUndo / canRedo
        compareChanged = 1u << 5,  // compare flag, latch flags, latch record, stored compare
    };
    using Changes = unsigned;
    using Listener = std::function<void(Changes)>;
    using ListenerId = int;

    static constexpr Changes all
        = recordChanged | curvesChanged | controlsChanged | pageChanged | historyChanged | compareChanged;
    // What the editors redraw when the record they show is replaced.
    static constexpr Changes shownRecord = all & ~historyChanged;

    ListenerId addListener(Listener listener);
    void removeListener(ListenerId id);
    // Calls every listener with `changes`; nothing when there are none.
    void notify(Changes changes);

private:
    std::vector<std::pair<ListenerId, Listener>> listeners;
    ListenerId nextListenerId = 1;
};

} // namespace calyra
