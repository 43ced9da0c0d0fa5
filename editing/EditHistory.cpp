/*
 * Keeps whole records on two stacks, one for undo and one for redo. A new step goes on the undo
 * stack and empties the redo stack; undo and redo move records between them, with the caller's
 * current record taking the place of the one removed. A depth counter folds all changes of nested
 * gestures into one step.
 */
#include "editing/EditHistory.h"

namespace calyra {

EditHistory::EditHistory(std::size_t maximumSteps)
    : maximum(maximumSteps > 0 ? maximumSteps : 1)
{
}

void EditHistory::push(const PresetRecord& before)
{
    // The oldest step is dropped to make room.
    if (undoSteps.size() >= maximum)
        undoSteps.erase(undoSteps.begin());
    undoSteps.push_back(before);
    redoSteps.clear();
}

void EditHistory::recordChange(const PresetRecord& before)
{
    if (gestureDepth == 0)
        push(before);
}

void EditHistory::beginGesture(const PresetRecord& current)
{
    // Only the outermost begin takes the snapshot; inner ones just raise the depth.
    if (gestureDepth++ == 0)
        gestureStart = current;
}

void EditHistory::endGesture(const PresetRecord& current)
{
    // An end without a begin is ignored, such as one arriving after undo has already closed the
    // gesture.
    if (gestureDepth == 0)
        return;
    if (--gestureDepth == 0 && current != gestureStart)
        push(gestureStart);
}

bool EditHistory::undo(PresetRecord& current)
{
    // Closing the gesture may push its start as a step, and that is then the step undone here.
    while (gestureDepth > 0)
        endGesture(current);
    if (undoSteps.empty())
        return false;
    redoSteps.push_back(current);
    current = undoSteps.back();
    undoSteps.pop_back();
    return true;
}

bool EditHistory::redo(PresetRecord& current)
{
    // If the open gesture changed the record, closing it empties the redo stack and this redo
    // returns false.
    while (gestureDepth > 0)
        endGesture(current);
    if (redoSteps.empty())
        return false;
    // Needs no limit check: redo only puts back steps that undo took off, so both stacks together
    // stay within the maximum.
    undoSteps.push_back(current);
    current = redoSteps.back();
    redoSteps.pop_back();
    return true;
}

void EditHistory::clear()
{
    undoSteps.clear();
    redoSteps.clear();
    gestureDepth = 0;
}

} // namespace calyra
