#pragma once

#include "result/Status.h"

namespace calyra {

// The device operations answer with the link's ints (0 success, -1 transport
// failure or closed link, 1 a data error that persisted, 2 a backup file in
// the pedal's place that could not be saved); this is the one
// place that turns them into a Status.
Status statusOfLinkResult(int linkResult);

} // namespace calyra
