/*
 * Draws each icon as a filled path in glyph units. The shapes are described in a unit square with
 * y pointing up, and toGlyph maps them into the icon's box, where y points down. Filter symbols
 * are response functions sampled along x and stroked into an outline; the gear and the arrows are
 * closed polygons. iconGlyphOutline picks the drawing for a character.
 */
#include "theme/IconGlyphs.h"

#include <cmath>
#include <vector>

namespace calyra {

namespace {

// Every icon sits in the same box, centred on the middle of a line of text so
// that it lines up with the labels and menus it appears in.
const juce::Rectangle<float> iconBox { 0.1f, -0.64f, 1.0f, 0.7f };
// Spans 0.25 to 0.95 across, with the same height and centre as iconBox, so the gear comes out
// round instead of stretched.
const juce::Rectangle<float> squareIconBox = iconBox.withSizeKeepingCentre(0.7f, 0.7f);

constexpr float curveThickness = 0.08f;
constexpr int curvePointCount = 64;
constexpr float pi = juce::MathConstants<float>::pi;

using Response = float (*)(float);

// Maps a point of the unit square (y up) into a box of glyph space (y down).
juce::Point<float> toGlyph(juce::Rectangle<float> box, float x, float y)
{
    // With iconBox, y = 0 lands at 0.06, just below the baseline, and y = 1 at -0.64.
    return { box.getX() + x * box.getWidth(), box.getBottom() - y * box.getHeight() };
}

// A smooth step from 0 to 1 that passes 0.5 at centre; a larger steepness narrows the transition.
float rising(float x, float centre, float steepness)
{
    return 1.0f / (1.0f + std::exp(-(x - centre) * steepness));
}

// A bell that is 1 in the middle of the square and has dropped to about 0.37 at a distance of
// width.
float bump(float x, float width)
{
    const float distance = (x - 0.5f) / width;
    return std::exp(-distance * distance);
}

// Climbs from about 0.1 to 0.85 and is halfway at x = 0.3. All the responses keep to 0.1 to 0.9,
// which leaves 0.07 of the box free above and below, more than the 0.04 by which the stroke widens
// the line.
float highPassResponse(float x)
{
    return 0.1f + 0.75f * rising(x, 0.3f, 18.0f);
}
// Mirrored from the high pass, so a change to that curve changes both symbols alike.
float lowPassResponse(float x)
{
    return highPassResponse(1.0f - x);
}
float highShelfResponse(float x)
{
    return 0.25f + 0.5f * rising(x, 0.5f, 12.0f);
}
float lowShelfResponse(float x)
{
    return highShelfResponse(1.0f - x);
}
float peakResponse(float x)
{
    return 0.3f + 0.6f * bump(x, 0.13f);
}
float bandPassResponse(float x)
{
    return 0.1f + 0.8f * bump(x, 0.2f);
}
float notchResponse(float x)
{
    return 0.85f - 0.75f * bump(x, 0.07f);
}
float tiltResponse(float x)
{
    return 0.2f + 0.6f * x;
}

// Glyphs are filled, so an open line has to be turned into the outline of a stroke. Its round ends
// reach 0.04 past the box, from 0.06 to 1.14, still within the advance of 1.2.
juce::Path strokedLines(const juce::Path& centreLine)
{
    juce::Path outline;
    juce::PathStrokeType(curveThickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded)
        .createStrokedPath(outline, centreLine);
    return outline;
}

juce::Path responseCurve(Response response)
{
    juce::Path curve;
    // The last index is included, so the curve has 65 points and ends exactly at x = 1.
    for (int i = 0; i <= curvePointCount; ++i) {
        const float x = static_cast<float>(i) / curvePointCount;
        const auto point = toGlyph(iconBox, x, response(x));
        if (i == 0)
            curve.startNewSubPath(point);
        else
            curve.lineTo(point);
    }
    return strokedLines(curve);
}

// A flat response broken by a slash: the band passes nothing of its own.
juce::Path bandOffSymbol()
{
    juce::Path lines;
    lines.startNewSubPath(toGlyph(iconBox, 0.0f, 0.5f));
    lines.lineTo(toGlyph(iconBox, 0.36f, 0.5f));
    lines.startNewSubPath(toGlyph(iconBox, 0.64f, 0.5f));
    lines.lineTo(toGlyph(iconBox, 1.0f, 0.5f));
    lines.startNewSubPath(toGlyph(iconBox, 0.43f, 0.15f));
    lines.lineTo(toGlyph(iconBox, 0.57f, 0.85f));
    return strokedLines(lines);
}

// Needs at least one point, since the first is read unchecked. The shape is closed here, so
// callers do not repeat the first point.
void addPolygon(juce::Path& path, const std::vector<juce::Point<float>>& points)
{
    path.startNewSubPath(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    path.closeSubPath();
}

// Angle 0 points straight up and growing angles run clockwise. A radius of 0.5 touches the edge of
// the square box.
juce::Point<float> polar(float radius, float angle)
{
    return toGlyph(squareIconBox, 0.5f + radius * std::sin(angle), 0.5f + radius * std::cos(angle));
}

// A toothed wheel with a hole. The hole runs the other way round, so it stays
// open whichever winding rule fills the glyph.
juce::Path gearSymbol()
{
    constexpr int teeth = 8;
    constexpr float tipRadius = 0.5f;
    constexpr float rootRadius = 0.37f;
    constexpr float holeRadius = 0.17f;
    constexpr int holePoints = 32;
    const float toothStep = 2.0f * pi / teeth;

    // Four points per tooth, in clockwise order: up from the root to the tip, across it and down
    // again. With 8 teeth a step is 45 degrees, so the root points lie 13.5 degrees either side of
    // the tooth's centre and leave an 18 degree gap to the next tooth.
    std::vector<juce::Point<float>> rim;
    for (int tooth = 0; tooth < teeth; ++tooth) {
        const float centre = static_cast<float>(tooth) * toothStep;
        rim.push_back(polar(rootRadius, centre - 0.3f * toothStep));
        rim.push_back(polar(tipRadius, centre - 0.17f * toothStep));
        rim.push_back(polar(tipRadius, centre + 0.17f * toothStep));
        rim.push_back(polar(rootRadius, centre + 0.3f * toothStep));
    }
    std::vector<juce::Point<float>> hole;
    // Counting down gives the opposite direction to the rim. Stopping before 0 avoids repeating
    // the point at 32, which is a full turn.
    for (int i = holePoints; i > 0; --i)
        hole.push_back(polar(holeRadius, static_cast<float>(i) * 2.0f * pi / static_cast<float>(holePoints)));

    juce::Path gear;
    addPolygon(gear, rim);
    addPolygon(gear, hole);
    return gear;
}

// A double-headed horizontal arrow: exchange of two places.
juce::Path swapArrowsSymbol()
{
    constexpr float headLength = 0.3f;
    constexpr float headHalfHeight = 0.4f;
    constexpr float shaftHalfHeight = 0.1f;
    // Runs clockwise from the left tip. Both heads and the shaft share one outline, so no edges
    // cross inside the arrow.
    const std::vector<std::pair<float, float>> unitPoints {
        { 0.0f, 0.5f },
        { headLength, 0.5f + headHalfHeight },
        { headLength, 0.5f + shaftHalfHeight },
        { 1.0f - headLength, 0.5f + shaftHalfHeight },
        { 1.0f - headLength, 0.5f + headHalfHeight },
        { 1.0f, 0.5f },
        { 1.0f - headLength, 0.5f - headHalfHeight },
        { 1.0f - headLength, 0.5f - shaftHalfHeight },
        { headLength, 0.5f - shaftHalfHeight },
        { headLength, 0.5f - headHalfHeight },
    };
    std::vector<juce::Point<float>> points;
    for (const auto& [x, y] : unitPoints)
        points.push_back(toGlyph(iconBox, x, y));

    juce::Path arrows;
    addPolygon(arrows, points);
    return arrows;
}

} // namespace

// Each character listed in iconGlyphs::all needs a case here; without one, the icon typeface would
// add a blank glyph for it.
juce::Path iconGlyphOutline(juce::juce_wchar character)
{
    switch (character) {
    case iconGlyphs::peak:
        return responseCurve(peakResponse);
    case iconGlyphs::bandOff:
        return bandOffSymbol();
    case iconGlyphs::highPass:
        return responseCurve(highPassResponse);
    case iconGlyphs::lowPass:
        return responseCurve(lowPassResponse);
    case iconGlyphs::bandPass:
        return responseCurve(bandPassResponse);
    case iconGlyphs::notch:
        return responseCurve(notchResponse);
    case iconGlyphs::tilt:
        return responseCurve(tiltResponse);
    case iconGlyphs::highShelf:
        return responseCurve(highShelfResponse);
    case iconGlyphs::lowShelf:
        return responseCurve(lowShelfResponse);
    case iconGlyphs::gear:
        return gearSymbol();
    case iconGlyphs::swapArrows:
        return swapArrowsSymbol();
    default:
        return {};
    }
}

juce::String iconText(juce::juce_wchar character)
{
    return juce::String::charToString(character);
}

} // namespace calyra
