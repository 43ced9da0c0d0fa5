/*
 * Turns the font files embedded in the program into JUCE typefaces, one for each weight, and makes
 * fonts of a wanted height from them.
 */
#include "theme/TypefaceTable.h"

#include "CalyraFonts.h"

namespace calyra {

namespace {

juce::Typeface::Ptr loadTypeface(const char* data, int size)
{
    return juce::Typeface::createSystemTypefaceFor(data, static_cast<size_t>(size));
}

} // namespace

// Each weight is loaded once, when first asked for: the start-up face uses
// three of the five.
juce::Typeface::Ptr typefaceForWeight(TextWeight weight)
{
    switch (weight) {
    case lightWeight: {
        // A static inside the case is initialised when control first reaches it, once even if two
        // threads arrive together, and then lives until the program ends. Moving it above the
        // switch would load it for every weight.
        static const juce::Typeface::Ptr light
            = loadTypeface(CalyraFonts::RobotoLight_ttf, CalyraFonts::RobotoLight_ttfSize);
        return light;
    }
    case regularWeight: {
        static const juce::Typeface::Ptr regular
            = loadTypeface(CalyraFonts::RobotoRegular_ttf, CalyraFonts::RobotoRegular_ttfSize);
        return regular;
    }
    case mediumWeight: {
        static const juce::Typeface::Ptr medium
            = loadTypeface(CalyraFonts::RobotoMedium_ttf, CalyraFonts::RobotoMedium_ttfSize);
        return medium;
    }
    case boldWeight: {
        static const juce::Typeface::Ptr bold
            = loadTypeface(CalyraFonts::RobotoBold_ttf, CalyraFonts::RobotoBold_ttfSize);
        return bold;
    }
    // Black is loaded after the switch, so that every path returns a typeface; a value outside the
    // enum ends up there as well.
    case blackWeight:
        break;
    }
    static const juce::Typeface::Ptr black
        = loadTypeface(CalyraFonts::RobotoBlack_ttf, CalyraFonts::RobotoBlack_ttfSize);
    return black;
}

juce::Font fontForWeight(TextWeight weight, float height)
{
    return juce::Font(typefaceForWeight(weight)).withHeight(height);
}

} // namespace calyra
