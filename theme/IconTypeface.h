#pragma once

#include <juce_graphics/juce_graphics.h>

namespace calyra {

// The icon font: the program's filter symbols and option icons at their
// private-use characters, and every other character taken on demand from a
// text typeface, so that plain words in a control using this font stay legible.
class IconTypeface : public juce::CustomTypeface {
public:
    explicit IconTypeface(juce::Typeface::Ptr textTypeface);

    // The one instance the themes and panels share, with the regular text weight.
    static juce::Typeface::Ptr shared();

protected:
    bool loadGlyphIfPossible(juce::juce_wchar character) override;

private:
    juce::Typeface::Ptr textTypeface;
};

// A font of the shared icon typeface at the given height.
juce::Font iconFont(float height);

} // namespace calyra
