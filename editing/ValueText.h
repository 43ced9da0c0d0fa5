#pragma once

#include <string>

namespace calyra {

// What a band knob's value stands for, so that it is written in its unit.
enum class KnobUnit {
    hertz,    // a frequency, 20..20000
    gainByte, // a gain byte, 0..150 for −15..+15 dB
    qByte,    // a Q byte, 0..81 for Q 0.1..8.0
    position, // a simple-EQ knob, 0..100 as the pedal shows it
};

// How the editor writes its values for a person: frequencies in Hz below
// 1 kHz and in kHz above, gains in dB with their sign, Q as a number, and
// the short labels of the plot's scales.
class ValueText {
public:
    // "20 Hz", "644 Hz", "1 kHz", "1.25 kHz", "20 kHz".
    static std::string frequency(double hz);
    // "+3.0 dB", "0.0 dB", "-15.0 dB" (the byte's steps are 0.2 dB).
    static std::string gainOfByte(double gainByte);
    // "Q 0.71" (0.1 .. 8.0).
    static std::string qOfByte(double qByte);
    // A knob's value in the unit of what it stands for.
    static std::string knobValue(KnobUnit unit, double value);
    // The band beside its handle: "1.25 kHz  +3.0 dB  Q 0.71".
    static std::string bandReadout(double hz, double gainByte, double qByte);

    // The plot's scale labels: "50", "500", "1k", "10k"; "+7.5", "0", "-7.5".
    static std::string frequencyScaleLabel(double hz);
    static std::string gainScaleLabel(double gainDb);
};

} // namespace calyra
