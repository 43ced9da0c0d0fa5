#pragma once

#include "report/LogClock.h"

namespace calyra {

// The computer's local time.
class SystemLogClock final : public LogClock {
public:
    LocalTime now() const override;
};

} // namespace calyra
