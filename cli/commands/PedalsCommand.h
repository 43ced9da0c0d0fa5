#pragma once

#include "cli/CliSession.h"

#include <cstdio>
#include <vector>

namespace calyra {

// `pedals`: every pedal attached, with its serial number, mode, firmware
// version and device path, so that one can be named with --serial.
class PedalsCommand {
public:
    static int run(CliSession& session, bool json, std::FILE* out);
    // One line a pedal; a pedal in its bootloader shows "-" for the serial
    // number its USB descriptor lacks.
    static void printList(const std::vector<PedalSession::SurveyedPedal>& pedals, std::FILE* out);
    // {"pedals": [{"serial_number", "mode", "firmware_version", "device_path"}]},
    // null for what a pedal did not tell.
    static void printJson(const std::vector<PedalSession::SurveyedPedal>& pedals, std::FILE* out);
};

} // namespace calyra
