#pragma once

#include "device/DeviceInfoCommands.h"
#include "device/FlashProgrammer.h"
#include "device/PedalLink.h"
#include "device/PresetTransfer.h"

namespace calyra {

// The device link with its three command families, over one transport.
struct Pedal {
    Pedal(Transport& transport, DiagnosticSink& diagnostics)
        : link(transport, diagnostics)
        , info(link)
        , presets(link)
        , flash(link)
    {
    }

    PedalLink link;
    DeviceInfoCommands info;
    PresetTransfer presets;
    FlashProgrammer flash;
};

} // namespace calyra
