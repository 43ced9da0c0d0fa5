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
    plotMapping = PlotMapping(widthPx, heightPx);
    mapAll();
    return true;
}

void BandHandles::place(unsigned bandIndex, int x, int y)
{
    positions[bandIndex % PresetRecord::bands] = { x, y };
}

void BandHandles::mapAll()
{
    const PresetRecord& shown = record.currentRecord();
    for (unsigned b = 0; b < PresetRecord::bands; ++b) {
        positions[b].x = plotMapping.handleX(shown.peqFrequency(focus.channel, b));
        positions[b].y = plotMapping.handleY(shown.peqGain(focus.channel, b));
    }
}

void BandHandles::storeFrequency(unsigned bandIndex, double hz)
{
    const auto value = static_cast<std::uint16_t>(KnobRange::frequencyRange().snap(hz));
    if (value == record.currentRecord().peqFrequency(focus.channel, bandIndex))
        return;
    record.writable().setPeqFrequency(focus.channel, bandIndex, value);
    positions[bandIndex].x = plotMapping.handleX(value);
}

void BandHandles::storeQ(unsigned bandIndex, double qByte)
{
    record.writable().setPeqQ(
        focus.channel, bandIndex, static_cast<std::uint8_t>(KnobRange::byteRange(KnobRange::maxQByte).snap(qByte)));
}

void BandHandles::storeGain(unsigned bandIndex, double gainByte)
{
    const auto value = static_cast<std::uint8_t>(KnobRange::byteRange(KnobRange::maxGainByte).snap(gainByte));
    if (value == record.currentRecord().peqGain(focus.channel, bandIndex))
        return;
    record.writable().setPeqGain(focus.channel, bandIndex, value);
    positions[bandIndex].y = plotMapping.handleY(value);
}

} // namespace calyra
