#pragma once

#include "device/SilentDiagnostics.h"

namespace calyra::test {

using SilentDiagnostics = calyra::SilentDiagnostics;

} // namespace calyra::test
