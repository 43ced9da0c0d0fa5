#pragma once

#include "settings/ui/VolumePanel.h"

namespace calyra {

// The input volume, -10 to 0 dB.
class InputVol : public VolumePanel {
public:
    static constexpr const char* sliderId = "inputVolume";

    InputVol();
};

} // namespace calyra
