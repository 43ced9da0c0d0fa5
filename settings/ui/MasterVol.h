#pragma once

#include "settings/ui/VolumePanel.h"

namespace calyra {

// The master volume, -9 to +9 dB.
class MasterVol : public VolumePanel {
public:
    static constexpr const char* sliderId = "masterVolume";

    MasterVol();
};

} // namespace calyra
