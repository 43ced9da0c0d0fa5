#include "theme/TypefaceTable.h"

#include "CalyraFonts.h"

#include <array>
#include <stdexcept>

namespace calyra {

namespace {

using TypefaceTable = std::array<juce::Typeface::Ptr, 5>;

juce::Typeface::Ptr loadTypeface(const char* data, int size)
{
    return juce::Typeface::createSystemTypefaceFor(data, static_cast<size_t>(size));
}

TypefaceTable makeTypefaceTable()
{
    return { loadTypeface(CalyraFonts::RobotoLight_ttf, CalyraFonts::RobotoLight_ttfSize),
             loadTypeface(CalyraFonts::RobotoRegular_ttf, CalyraFonts::RobotoRegular_ttfSize),
             loadTypeface(CalyraFonts::RobotoMedium_ttf, CalyraFonts::RobotoMedium_ttfSize),
             loadTypeface(CalyraFonts::RobotoBold_ttf, CalyraFonts::RobotoBold_ttfSize),
             loadTypeface(CalyraFonts::RobotoBlack_ttf, CalyraFonts::RobotoBlack_ttfSize) };
}

}

juce::Typeface::Ptr typefaceForWeight(int weight)
{
    static const TypefaceTable table = makeTypefaceTable();
    if (weight < lightWeight || weight > blackWeight)
        throw std::invalid_argument("Invalid weight value.");
    return table[static_cast<std::size_t>(weight)];
}

juce::Font fontForWeight(int weight, float height)
{
    return juce::Font(typefaceForWeight(weight)).withHeight(height);
}

}
