/*
 * Renders the embedded SVG into a square bitmap, scaled to fit and centred. If the SVG can't be
 * parsed or turned into a drawable, the caller still gets a valid image, fully transparent.
 */
#include "app/WindowIcon.h"

#include "app/WindowIconSvg.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace calyra {

juce::Image WindowIcon::image()
{
    juce::Image icon(juce::Image::ARGB, sizePx, sizePx, true);
    const std::unique_ptr<juce::XmlElement> svg = juce::parseXML(windowIconSvg);
    const std::unique_ptr<juce::Drawable> drawing = svg != nullptr ? juce::Drawable::createFromSVG(*svg) : nullptr;
    if (drawing != nullptr) {
        juce::Graphics graphics(icon);
        drawing->drawWithin(graphics, icon.getBounds().toFloat(), juce::RectanglePlacement::centred, 1.0f);
    }
    return icon;
}

} // namespace calyra
