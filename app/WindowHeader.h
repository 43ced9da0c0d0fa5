#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace calyra {

// The bar across the top of the main window: the product's name, and the
// serial number of the pedal that answered (or that none did).
class WindowHeader {
public:
    // "Serial Number: %s" while the serial number's first byte is set, else
    // "Pedal not found.".
    static juce::String serialNumberLine(const char* serialNumber);
    static bool showsSerialNumber(const char* serialNumber) { return serialNumber[0] != '\0'; }

    // The frames of the editor area, the header bar, the name and the serial
    // number line; `serialTextColour` writes the number on its white tag.
    static void paint(juce::Graphics& g, const char* serialNumber, juce::Colour serialTextColour);

private:
    static void paintFrames(juce::Graphics& g);
    static void paintTitle(juce::Graphics& g);
    static void paintSerialNumber(juce::Graphics& g, const char* serialNumber, juce::Colour serialTextColour);
};

} // namespace calyra
