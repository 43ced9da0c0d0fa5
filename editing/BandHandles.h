#pragma once

#include "editing/EditFocus.h"
#include "editing/EditedRecord.h"
#include "editing/PlotMapping.h"
#include "eq/PresetRecord.h"

#include <array>

namespace calyra {

// Where the parametric bands' handles sit in the plotter, and the stores
// that keep a handle with its band's values. A handle is placed from its
// band's values, except where the pointer put it: a knob that echoes the
// value a drag has just stored leaves the handle where it is.
class BandHandles {
public:
    // The plotter's size in the editor: the handles are mapped for it until
    // the plotter is laid out.
    static constexpr int defaultPlotWidth = 542;
    static constexpr int defaultPlotHeight = 256;

    // A handle's top-left corner in plotter pixels (18 x 18).
    struct Position {
        int x = 0;
        int y = 0;
    };

    BandHandles(EditedRecord& record, const EditFocus& focus);

    const PlotMapping& mapping() const noexcept { return plotMapping; }
    // False, and nothing changes, when the plotter keeps its size.
    bool resize(int widthPx, int heightPx);
    Position position(Band band) const noexcept { return positions[band.index()]; }
    // The pointer put `band`'s handle at (x, y).
    void place(Band band, int x, int y);
    // Every handle from its band's values on the edited channel.
    void mapAll();

    // A band's values on the edited channel, as a knob gives them: snapped
    // to the knob's steps, the handle following a value that changed.
    void storeFrequency(Band band, double hz);
    void storeQ(Band band, double qByte);
    void storeGain(Band band, double gainByte);

private:
    EditedRecord& record;
    const EditFocus& focus;
    PlotMapping plotMapping { defaultPlotWidth, defaultPlotHeight };
    std::array<Position, Band::count> positions {};
};

} // namespace calyra
