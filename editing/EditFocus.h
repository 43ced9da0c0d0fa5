#pragma once

#include "eq/Band.h"
#include "eq/Channel.h"

#include <optional>

namespace calyra {

// What the hand is on, shared by the editor's parts: the channel edited, the
// selected band, and the handle drawn selected (the last one moved or
// clicked; none at start).
struct EditFocus {
    Channel channel = Channel::left;
    Band band = Band::at<1>();
    std::optional<Band> markedHandle;
};

} // namespace calyra
