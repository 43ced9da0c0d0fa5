#pragma once

// The preset editor's model: the record being edited and every rule that
// changes it, the curves the plotters draw and the state the EQ controls
// show. No window code: the plotters, band controls, switchers and section
// buttons are thin views over one EditingModel.
//
// How a view uses it:
// - Build one model (it starts with the default record) and keep it as long
//   as the editor; it holds every response array (about 200 KB), so keep it
//   on the heap. Everything runs on the message thread.
// - addListener: called after every change with the set of Change bits;
//   repaint / re-read what the bits name. Set controls from the model
//   WITHOUT notification (juce::dontSendNotification), so that showing the
//   record never writes to it.
// - Forward user events, nothing else:
//     handle mouseDown        beginGesture(); moveHandle(band, x, y)
//     handle mouseDrag        moveHandle(band, x, y)   (top-left of the handle)
//     handle mouseUp          moveHandle(band, x, y); endGesture()
//     handle menu item        latchValue(band, itemId)
//     handle wheel            turnWheelOnHandle(band, notches, timeMs)
//     handle double-click     restoreBandDefaults(band)
//     arrow keys              nudgeSelectedBand(semitones, gainDb)
//     Page Up / Page Down     stepSelectedBandQ(+1 / −1)
//     band-type combo box     chooseBandType(band, selectedItemIndex)
//     knob 1..6 value         knobChanged(index 0..5, value)
//     knob drag start / end   beginGesture() / endGesture()
//     simple model button     chooseSimpleModel(code)  ("Wah" is code 4)
//     EQ-mode selector        chooseEqMode(selectedItemIndex)
//     section buttons         clickParametricSection() / clickOtherSection()
//     space bar released      toggleCompare()
//     compare button, "C"     toggleStoredCompare()
//     Ctrl+Z / Ctrl+Shift+Z, Ctrl+Y   undo() / redo()
//     "L" / "R"               setEditChannel(0 / 1)  (only while independent)
//     EQ channel mode         setChannelsLinked(linked)
//     a preset was read       loadRecord(record); rememberStored(record)
//     a preset was written    rememberStored(record)
//     plotter resized         setPlotSize(width, height)
// - Draw what it holds: curvePath(eq, channel) with curveStrokes(), handle(b),
//   bandTypeItem(b), knob(i), shownPage(), sectionButtons(), eqModeItem(),
//   shownSimpleModel().

#include "editing/EditHistory.h"
#include "editing/KnobRange.h"
#include "editing/PlotMapping.h"
#include "editing/ValueText.h"
#include "editing/WheelGesture.h"
#include "eq/CurvePath.h"
#include "eq/EqKind.h"
#include "eq/ParametricEq.h"
#include "eq/PresetRecord.h"
#include "eq/Response.h"
#include "eq/SimpleEq.h"
#include "eq/VintageEq.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace calyra {

class EditingModel {
public:
    // What changed; a listener receives the bits of one change together.
    enum Change : unsigned {
        recordChanged = 1u << 0,   // currentRecord
        curvesChanged = 1u << 1,   // responses and curve paths
        controlsChanged = 1u << 2, // handles, band types, knobs, model buttons, channel
        pageChanged = 1u << 3,     // shown page, section buttons, EQ-mode selector
        historyChanged = 1u << 4,  // canUndo / canRedo
        compareChanged = 1u << 5,  // compareFlag, latch flags, latchRecord, storedCompare
    };
    using Changes = unsigned;
    using Listener = std::function<void(Changes)>;
    using ListenerId = int;

    // Where the editor's debug lines go ("selected: %d", "Laatchhed val: %d",
    // "compareFlag: %d"); nowhere until one is set.
    using DebugOutput = std::function<void(const char* line)>;

    // One of the six band knobs (knob1..knob6 are indexes 0..5).
    struct KnobSetting {
        bool visible = false;
        KnobRange range = KnobRange::byteRange(150);
        int value = 0;
        const char* label = ""; // "" when the knob has no label
        KnobUnit unit = KnobUnit::gainByte;
        int defaultValue = 0; // a double-click's value: flat (BandReset)
    };

    // A band handle: top-left corner in plotter pixels (18 x 18).
    struct HandleState {
        bool visible = false;
        bool selected = false;
        int x = 0;
        int y = 0;
    };

    // The section buttons: none in a single mode except the single button
    // with `singleText`; in a combined mode "PARAEQ" and `otherText`, of
    // which one is on.
    struct SectionButtons {
        bool combined = false;
        const char* singleText = "";
        const char* otherText = "";
        bool parametricOn = false;
    };

    // How one channel's curve is stroked; curveStrokes() lists them in
    // painting order.
    struct CurveStroke {
        unsigned channel = 0;
        float thickness = 1.0f;
        std::uint32_t argb = 0xffffffffu;
    };

    static constexpr int defaultPlotWidth = 542;
    static constexpr int defaultPlotHeight = 256;
    static constexpr int bandTypeOffItem = 0; // item index of "band off"

    // The start-up state: the default record, a zero latch record, the left
    // channel, band 2 selected, the page of the record's mode.
    EditingModel();

    ListenerId addListener(Listener listener);
    void removeListener(ListenerId id);
    void setDebugOutput(DebugOutput output);

    // Where the whole-preset compare stands: nothing to compare before a
    // preset was read or written, nor while the edits are what the pedal
    // stores; otherwise the editors show the edits or the stored preset.
    enum class StoredCompare { nothingStored, noEdits, showsEdits, showsStored };

    // ---- the record -------------------------------------------------------
    // The record the editors show: the edits, or the stored preset while the
    // compare shows it.
    const PresetRecord& currentRecord() const noexcept { return record; }
    // The edits, whichever record the editors show: what is written, kept
    // and marked unsaved.
    const PresetRecord& editedRecord() const noexcept { return storedShown ? editsAside : record; }
    const PresetRecord& latchRecord() const noexcept { return latch; }
    // A preset was read: shows `preset` exactly as it is (nothing is written
    // to it), follows its EQ mode, and starts a new undo history.
    void loadRecord(const PresetRecord& preset);

    // ---- the whole-preset compare -----------------------------------------
    // The preset as the pedal stores it, as last read from it or written to
    // it. The pedal plays only what is written, so this is what the compare
    // shows. A new one brings the edits back into the editors.
    void rememberStored(const PresetRecord& onPedal);
    StoredCompare storedCompare() const noexcept;
    // Switches the editors (curves, handles, knobs, read-outs, pages) between
    // the edits and the stored preset, both ways; the edits are kept aside,
    // never changed. False, and nothing changes, when there is nothing to
    // compare. Any edit, gesture, latch, undo or redo while the stored preset
    // is shown first brings the edits back and then acts on them: the hand
    // always changes the edits, never the stored preset.
    bool toggleStoredCompare();

    // ---- channels ---------------------------------------------------------
    unsigned editChannel() const noexcept { return channel; }
    bool channelsLinked() const noexcept { return record.channelsLinked(); }
    // The right channel can be chosen only while the channels are independent.
    bool editChannelSelectable() const noexcept { return !channelsLinked(); }
    // False (and nothing changes) for the right channel while linked.
    bool setEditChannel(unsigned channelIndex);
    // Bit 7 of modeWord, an undoable edit; linking returns to the left channel.
    void setChannelsLinked(bool linked);

    // ---- plot geometry and curves -----------------------------------------
    void setPlotSize(int widthPx, int heightPx);
    const PlotMapping& plotMapping() const noexcept { return mapping; }
    const Magnitudes& peqResponse(unsigned channelIndex) const noexcept { return published.peq[channelIndex & 1u]; }
    const Magnitudes& simpleResponse(unsigned channelIndex) const noexcept
    {
        return published.simple[channelIndex & 1u];
    }
    const Magnitudes& vintageResponse(unsigned channelIndex) const noexcept
    {
        return published.vintage[channelIndex & 1u];
    }
    // What a plotter draws for a channel (its EQ, times the other EQ in a
    // combined mode), and the outline built from it at the plot size.
    const Magnitudes& displayMagnitudes(EqKind eq, unsigned channelIndex) const noexcept;
    const juce::Path& curvePath(EqKind eq, unsigned channelIndex) const noexcept;
    // Linked: the left curve in white. Independent: the other channel thin
    // and pale, then the edited one (green left, amber right).
    std::vector<CurveStroke> curveStrokes() const;

    // ---- parametric EQ ----------------------------------------------------
    unsigned selectedBand() const noexcept { return band; }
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

    // ---- latch and compare (band 1) ---------------------------------------
    bool compareFlag() const noexcept { return compare; }
    bool latchGain() const noexcept { return latchedGain; }
    bool latchQ() const noexcept { return latchedQ; }
    bool latchFrequency() const noexcept { return latchedFrequency; }
    // The "Latch Value" menu of a handle: item 1 gain, 2 Q, 3 frequency.
    // Only band 1's handle latches.
    void latchValue(unsigned bandIndex, int itemId);
    // The space bar switches band 1 of the edited channel between the latched
    // value (flag 0) and the edit (flag 1), both ways, whichever band is
    // selected; each switch is one undo step. With nothing latched it changes
    // nothing and adds no undo step.
    void toggleCompare();

    // ---- the six knobs ----------------------------------------------------
    KnobSetting knob(unsigned knobIndex) const noexcept;
    // Knob `knobIndex` (0..5 for knob1..knob6) turned to `value`: edits what
    // that knob stands for on the shown page.
    void knobChanged(unsigned knobIndex, double value);
    // Which labels the knob panel shows: 0 parametric, 1 simple, 2 vintage,
    // and the simple-EQ model whose labels are shown.
    unsigned labelSet() const noexcept { return static_cast<unsigned>(page); }
    unsigned labelModel() const noexcept { return record.simpleType(); }

    // ---- simple EQ --------------------------------------------------------
    // A model button: codes 0, 1, 2, 3, 5, 6 store the model; 4 ("Wah") is
    // shown chosen but changes nothing.
    void chooseSimpleModel(unsigned code);
    // The model button shown chosen.
    unsigned shownSimpleModel() const noexcept { return simpleModelButton; }
    // Knob 0 bass, 1 mid, 2 treble of the edited channel (0..100).
    void setSimpleKnob(unsigned knobIndex, double position);

    // ---- vintage EQ -------------------------------------------------------
    // Section 0 low, 1 mid, 2 high of the edited channel.
    void setVintageFrequency(unsigned section, double hz);
    void setVintageGain(unsigned section, double gainByte);

    // ---- EQ mode, pages and section buttons ---------------------------------
    // The EQ-mode selector chose item `itemIndex` (0..4, the EQ mode).
    void chooseEqMode(int itemIndex);
    // The selector's item: the record's EQ mode, −1 for a mode without item.
    int eqModeItem() const noexcept;
    EqKind shownPage() const noexcept { return page; }
    SectionButtons sectionButtons() const noexcept;
    void clickParametricSection();
    void clickOtherSection();

    // ---- undo -------------------------------------------------------------
    void beginGesture();
    void endGesture();
    bool canUndo() const noexcept { return history.canUndo(); }
    bool canRedo() const noexcept { return history.canRedo(); }
    bool undo();
    bool redo();
    // What an undo or a redo would change ("band 2 gain"); empty when there
    // is nothing to undo or redo.
    std::string undoStepName() const;
    std::string redoStepName() const;

private:
    // Runs `apply` (which stores into the record and recomputes) and makes
    // it one undo step when the record changed.
    template <typename Apply> void edit(Apply&& apply, Changes changes);
    void notify(Changes changes);
    void debugLine(const char* format, int value);

    KnobSetting knobOf(const PresetRecord& shown, unsigned knobIndex) const noexcept;
    void storeBandFrequency(unsigned bandIndex, double hz);
    void storeBandQ(unsigned bandIndex, double qByte);
    void storeBandGain(unsigned bandIndex, double gainByte);
    void showLatchedValues();
    void showEditedValues();
    bool showsLatchedValues() const;

    void recompute(EqKind eq, bool writeLinkCopies);
    void recomputeAll();
    void rebuildPaths(EqKind eq);
    void mapHandles();
    void showPageOfMode();
    void afterRecordReplaced(bool followMode);
    // The edits back in the editors if the stored preset is shown; the
    // changes that makes.
    Changes bringEditsBack();

    PresetRecord record = PresetRecord::withDefaults();
    PresetRecord latch;
    // The record as it was before the latched values replaced band 1's edit.
    PresetRecord editedBand1;
    bool editedBand1Kept = false;
    PresetRecord scratchRecord;
    PresetRecord stored;
    bool storedKnown = false;
    PresetRecord editsAside; // the edits while the stored preset is shown
    bool storedShown = false;
    EditHistory history;
    WheelGesture wheel;
    PresetRecord recordAfterWheel;

    unsigned channel = 0;
    unsigned band = 1;
    bool compare = false;
    bool latchedGain = false;
    bool latchedQ = false;
    bool latchedFrequency = false;

    EqKind page = EqKind::parametric;
    unsigned pageMode = 0; // the EQ mode the shown page was chosen for
    bool parametricSectionOn = false;
    unsigned simpleModelButton = 0;

    PlotMapping mapping { defaultPlotWidth, defaultPlotHeight };
    std::array<HandleState, PresetRecord::bands> handles {};
    int markedHandle = -1; // the handle drawn selected: the last one moved

    PublishedResponses published;
    ParametricEq parametric;
    SimpleEq simple;
    VintageEq vintage;
    std::array<std::array<juce::Path, PresetRecord::channels>, eqKindCount> paths;
    CurveScratch curveScratch;

    std::vector<std::pair<ListenerId, Listener>> listeners;
    ListenerId nextListenerId = 1;
    DebugOutput debugOutput;
};

} // namespace calyra
