#pragma once

#include "eq/PresetRecord.h"

#include <cstddef>
#include <vector>

namespace calyra {

// Undo and redo of the edited record, as whole-record snapshots (116 bytes
// each). A gesture (a handle drag, a knob turn) is one step however many
// changes it makes: the record before the gesture is kept until it ends.
class EditHistory {
public:
    static constexpr std::size_t defaultDepth = 1000;

    explicit EditHistory(std::size_t maximumSteps = defaultDepth);

    // A change made outside a gesture: `before` is the record it replaced.
    // Inside a gesture the change joins the gesture's step.
    void recordChange(const PresetRecord& before);

    // Gestures nest; the outermost end makes the step, and only when the
    // record differs from what it was at the outermost begin.
    void beginGesture(const PresetRecord& current);
    void endGesture(const PresetRecord& current);

    bool canUndo() const noexcept { return !undoSteps.empty(); }
    bool canRedo() const noexcept { return !redoSteps.empty(); }
    // Steps `current` back or forward; false (and `current` unchanged) when
    // there is nothing to undo or redo. An open gesture is closed first.
    bool undo(PresetRecord& current);
    bool redo(PresetRecord& current);

    // The record an undo or a redo would bring back; null when there is none.
    const PresetRecord* undoTarget() const noexcept { return undoSteps.empty() ? nullptr : &undoSteps.back(); }
    const PresetRecord* redoTarget() const noexcept { return redoSteps.empty() ? nullptr : &redoSteps.back(); }

    // A new history (a preset was read): nothing to undo or redo.
    void clear();

private:
    void push(const PresetRecord& before);

    std::size_t maximum;
    std::vector<PresetRecord> undoSteps;
    std::vector<PresetRecord> redoSteps;
    PresetRecord gestureStart;
    int gestureDepth = 0;
};

} // namespace calyra
