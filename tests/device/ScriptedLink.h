#pragma once

#include "device/Pedal.h"
#include "tests/support/RecordingDiagnostics.h"
#include "tests/support/ScriptedTransport.h"

namespace calyra::test {

// A link over a scripted transport, opened.
struct ScriptedLink {
    ScriptedLink()
    {
        pedal.link.initialise();
        pedal.link.openDevice();
        diagnostics.written.clear();
    }

    ScriptedTransport transport;
    RecordingDiagnostics diagnostics;
    Pedal pedal { transport, diagnostics };
};

} // namespace calyra::test
