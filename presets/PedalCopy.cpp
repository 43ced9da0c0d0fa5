/*
 * Stores the pedal's last known state and switches the unsaved checks on.
 */
#include "presets/PedalCopy.h"

namespace calyra {

void PedalCopy::remember(const PresetRecord& onPedal, const TitleBytes& titleOnPedal)
{
    known = true;
    record = onPedal;
    title = titleOnPedal;
}

} // namespace calyra
