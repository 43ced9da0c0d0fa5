/*
 * Keeps one pixel position for each parametric band and moves it along with the stored values.
 * Frequency maps to x and gain to y through the plot mapping, always for the channel in the shared
 * focus. A change of plot size, channel or record therefore needs mapAll, while the single stores
 * update just the coordinate they affect.
 */
#include "editing/BandHandles.h"

#include "editing/KnobRange.h"

#include <cstdint>

namespace calyra {

BandHandles::BandHandles(EditedRecord& editedRecord, const EditFocus& editFocus)
    : record(editedRecord)
    , focus(editFocus)
{
}

bool BandHandles::resize(int widthPx, int heightPx)
{
    if (widthPx == plotMapping.width() && heightPx == plotMapping.height())
        return false;
    // The new mapping must be in place before mapAll, which computes every position through it.
    plotMapping = PlotMapping(widthPx, heightPx);
    mapAll();
    return true;
}

void BandHandles::place(Band band, int x, int y)
{
    // Only the position changes here; the record is left to the store methods.
    positions[band.index()] = { x, y };
}

void BandHandles::mapAll()
{
    const PresetRecord& shown = record.currentRecord();
    for (const Band band : Band::all()) {
        positions[band.index()].x = plotMapping.handleX(shown.peqFrequency(focus.channel, band));
        positions[band.index()].y = plotMapping.handleY(shown.peqGain(focus.channel, band));
    }
}

void BandHandles::storeFrequency(Band band, double hz)
{
    // Snapping comes before the comparison, so a knob value that rounds to the stored one counts
    // as no change: the record is not written and the handle stays put.
    const auto value = static_cast<std::uint16_t>(KnobRange::frequencyRange().snap(hz));
    if (value == record.currentRecord().peqFrequency(focus.channel, band))
        return;
    record.writable().setPeqFrequency(focus.channel, band, value);
    // Only x follows the frequency; y keeps its value, including one the pointer set.
    positions[band.index()].x = plotMapping.handleX(value);
}

void BandHandles::storeQ(Band band, double qByte)
{
    // Q has no part in a handle's position, so nothing is mapped again and the byte is written
    // without comparing.
    record.writable().setPeqQ(
        focus.channel, band, static_cast<std::uint8_t>(KnobRange::byteRange(KnobRange::maxQByte).snap(qByte)));
}

void BandHandles::storeGain(Band band, double gainByte)
{
    const auto value = static_cast<std::uint8_t>(KnobRange::byteRange(KnobRange::maxGainByte).snap(gainByte));
    if (value == record.currentRecord().peqGain(focus.channel, band))
        return;
    record.writable().setPeqGain(focus.channel, band, value);
    positions[band.index()].y = plotMapping.handleY(value);
}

} // namespace calyra
