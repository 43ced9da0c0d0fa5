/*
 * A log clock whose every reading is 09:05:03 on 14 December 2023.
 */
#pragma once

#include "report/LogClock.h"

namespace calyra::test {

class FixedClock final : public LogClock {
public:
    LocalTime now() const override { return { 9, 5, 3, 14, 12, 2023 }; }
};

} // namespace calyra::test
