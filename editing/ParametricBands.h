#pragma once

#include "editing/BandHandles.h"
#include "editing/BandLatch.h"
#include "editing/EditChanges.h"
#include "editing/EditCurves.h"
#include "editing/EditFocus.h"
#include "editing/EditedRecord.h"
#include "editing/EditorDebugLines.h"
#include "editing/EditorPages.h"
#include "editing/WheelGesture.h"
#include "eq/PresetRecord.h"

#include <cstdint>

namespace calyra {

// The parametric EQ's five bands as the hand edits them: the selected band,
// its handle dragged, clicked, double-clicked or turned with the wheel, its
// type from its combo box, the arrow and Page keys, and the band knobs.
class ParametricBands {
public:
    static constexpr int bandTypeOffItem = 0; // item index of "band off"

    // A band handle as the plotter draws it: top-left corner in plotter
    // pixels (18 x 18).
    struct HandleState {
        bool visible = false;
        bool selected = false;
        int x = 0;
        int y = 0;
    };

    ParametricBands(EditedRecord& record, EditFocus& focus, BandHandles& handles, EditCurves& curves,
        const EditorPages& pages, BandLatch& latch, EditChanges& editChanges, const EditorDebugLines& editorDebugLines);

    Band selectedBand() const noexcept { return focus.band; }
    // The band numbers below (0..4 for bands 1..5) come from the views; a
    // number of no band is refused: no handle, no item (−1), no change.
    HandleState handle(unsigned bandIndex) const noexcept;
    // The band-type combo box of a band: 0 off, 1..5 types 0..4 (high-pass,
    // low shelf, peak, high shelf, low-pass); −1 for a stored type that has
    // no item (5..7).
    int bandTypeItem(unsigned bandIndex) const noexcept;
    // A handle's top-left corner moved to (x, y): the band becomes the
    // selected one and takes the frequency and gain of that position. A
    // handle that has not moved (a click) only selects its band.
    void moveHandle(unsigned bandIndex, int x, int y);
    // The selected band without touching its values.
    void selectBand(unsigned bandIndex);
    // The combo box of a band chose item `itemIndex` (0 off, 1..5 types 0..4).
    void chooseBandType(unsigned bandIndex, int itemIndex);
    // The mouse wheel over a band's handle: the band becomes the selected one
    // and its Q byte moves `notches` steps (up narrows), within 0..81. The
    // turns of one wheel gesture make one undo step.
    void turnWheelOnHandle(unsigned bandIndex, int notches, std::int64_t timeMs);
    // A double-click on a handle: the band goes flat (BandReset): 0 dB, its
    // type's neutral Q, its frequency of a new record; one undo step.
    void restoreBandDefaults(unsigned bandIndex);
    // The arrow keys on the parametric page: the selected band moves
    // `semitones` in frequency (whole hertz, at least one) and `gainDb` whole
    // decibels; one undo step per press. False where there is no band to move.
    bool nudgeSelectedBand(int semitones, int gainDb);
    // The Page keys on the parametric page: the selected band's Q byte moves
    // `steps` (up narrows), within 0..81; one undo step per press. False
    // where there is no band to change.
    bool stepSelectedBandQ(int steps);
    // The band knobs of the parametric page, on the selected band.
    void setBandFrequency(double hz);
    void setBandQ(double qByte);
    void setBandGain(double gainByte);

private:
    // Runs `store` on the selected band as one edit that redraws its curve.
    template <typename Store> void editSelectedBand(Store&& store, EditChanges::Changes changed);
    void select(Band band);
    void mark(Band band);
    // False on a page other than the parametric one, or for a band that is
    // off: the keys have no band to change.
    bool keysReachSelectedBand() const;

    EditedRecord& record;
    EditFocus& focus;
    BandHandles& handles;
    EditCurves& curves;
    const EditorPages& pages;
    BandLatch& latch;
    EditChanges& changes;
    const EditorDebugLines& debugLines;
    WheelGesture wheel;
    PresetRecord recordAfterWheel;
};

} // namespace calyra
