/*
 * Produces the picture of a band knob for a frame number and keeps it in JUCE's image cache, so
 * the drawing code runs only when the cache holds nothing under that frame's key. The frame number
 * becomes a turn from 0 to 1 and the turn an angle. The layers then go down from back to front:
 * the full track, the accent arc up to the angle, the body and the pointer.
 */
#include "theme/KnobFrames.h"

#include "theme/KnobFrame.h"
#include "theme/ThemeColours.h"

namespace calyra {

namespace {

// "KnobFrm" and the frame's number.
constexpr juce::int64 knobFrameCacheKey = 0x4B6E6F6246726D00;

constexpr float pi = juce::MathConstants<float>::pi;
constexpr float startAngle = -0.75f * pi;
constexpr float endAngle = 0.75f * pi;

// Radii are in pixels from the centre of the 64-pixel frame. The track's stroke spans 25 to 29,
// which stays within the 32 available and leaves 4 pixels clear around the body.
constexpr float trackRadius = 27.0f;
constexpr float trackThickness = 4.0f;
constexpr float bodyRadius = 21.0f;
constexpr float pointerInnerRadius = 8.0f;
constexpr float pointerOuterRadius = 18.0f;
constexpr float pointerWidth = 3.0f;

const juce::Colour trackColour { 0xFF3A3A3A };
const juce::Colour bodyTopColour { 0xFF444444 };
const juce::Colour bodyBottomColour { 0xFF1C1C1C };
const juce::Colour rimColour { 0xFF555555 };
const juce::Colour pointerColour { 0xFFF2F2F2 };

void strokeArc(juce::Graphics& g, juce::Point<float> centre, float fromAngle, float toAngle, juce::Colour colour)
{
    juce::Path arc;
    arc.addCentredArc(centre.x, centre.y, trackRadius, trackRadius, 0.0f, fromAngle, toAngle, true);
    g.setColour(colour);
    g.strokePath(
        arc, juce::PathStrokeType(trackThickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void drawBody(juce::Graphics& g, juce::Point<float> centre)
{
    const auto body = juce::Rectangle<float>(2.0f * bodyRadius, 2.0f * bodyRadius).withCentre(centre);
    g.setGradientFill(juce::ColourGradient(
        bodyTopColour, body.getCentreX(), body.getY(), bodyBottomColour, body.getCentreX(), body.getBottom(), false));
    g.fillEllipse(body);
    g.setColour(rimColour);
    g.drawEllipse(body.reduced(0.5f), 1.0f);
}

void drawPointer(juce::Graphics& g, juce::Point<float> centre, float angle)
{
    juce::Path pointer;
    // The pointer is built upright about the origin, from y = -18 to y = -8, so that the rotation
    // swings it round the knob's centre. The move to the centre has to follow the rotation.
    pointer.addRoundedRectangle(-0.5f * pointerWidth, -pointerOuterRadius, pointerWidth,
        pointerOuterRadius - pointerInnerRadius, 0.5f * pointerWidth);
    pointer.applyTransform(juce::AffineTransform::rotation(angle).translated(centre));
    g.setColour(pointerColour);
    g.fillPath(pointer);
}

void drawKnobFrame(juce::Graphics& g, float turn)
{
    const juce::Point<float> centre { 0.5f * knobFrameSize, 0.5f * knobFrameSize };
    const float angle = startAngle + turn * (endAngle - startAngle);
    strokeArc(g, centre, startAngle, endAngle, trackColour);
    if (turn > 0.0f)
        strokeArc(g, centre, startAngle, angle, themeColours::highlightedFill);
    drawBody(g, centre);
    drawPointer(g, centre, angle);
}

} // namespace

juce::Image knobFrameImage(int frame)
{
    // Clamping before the key is made keeps every request on one of the 256 keys: frame 300 is
    // drawn and cached as 255.
    const int shown = juce::jlimit(0, knobFrameCount - 1, frame);
    // The base key ends in a zero byte, so adding 0 to 255 fills that byte without carrying into
    // the rest.
    const juce::int64 key = knobFrameCacheKey + shown;
    juce::Image image = juce::ImageCache::getFromHashCode(key);
    if (!image.isValid()) {
        image = juce::Image(juce::Image::ARGB, knobFrameSize, knobFrameSize, true);
        juce::Graphics g(image);
        drawKnobFrame(g, static_cast<float>(shown) / (knobFrameCount - 1));
        // The cache and the caller refer to the same pixels, so painting into a returned image
        // would alter the cached frame too.
        juce::ImageCache::addImageToCache(image, key);
    }
    return image;
}

} // namespace calyra
