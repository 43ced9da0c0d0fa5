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
    // The line as the header shows it: a name too long for its place (a
    // backup file standing in for the pedal) loses characters from its
    // middle, so that its start and its ending (the date, ".bkp") stay.
    static juce::String shownSerialNumberLine(const char* serialNumber);
    // Where the line is shown; the window's tooltip there names a shortened
    // name whole.
    static juce::Rectangle<int> serialNumberArea();

    // The frames of the editor area, the header bar, the name and the serial
    // number line; `serialTextColour` writes the number on its white tag.
    static void paint(juce::Graphics& g, const char* serialNumber, juce::Colour serialTextColour);

private:
    static void paintFrames(juce::Graphics& g);
    static void paintTitle(juce::Graphics& g);
    static void paintSerialNumber(juce::Graphics& g, const char* serialNumber, juce::Colour serialTextColour);
};

} // namespace calyra
