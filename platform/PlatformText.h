#pragma once

#include <string>

namespace calyra::platform {

// What the About box says of the system the program runs on: the system the
// build is for ("Windows", "Linux") and a note on it, on Windows the releases
// it supports, elsewhere the running system's name and machine.
struct PlatformText {
    std::string builtFor;
    std::string note;
};

// The words for this build on the running system.
PlatformText runningPlatformText();

// The note on a Linux system from the text of its os-release file (its
// PRETTY_NAME, quoted or not; "Linux" where it names none) and the machine
// ("x86_64"; left out where empty).
std::string linuxNote(const std::string& osReleaseText, const std::string& machine);

// What to do when the pedal is attached but cannot be opened, as the status
// log says it after the advice about the cable: on Linux a user who is not
// root needs the udev rule (the README's fix); empty on other systems.
std::string pedalAccessHint();

} // namespace calyra::platform
