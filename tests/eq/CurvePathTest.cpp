/*
 * Checks the closed outline built from a response: its order of points, its decibel scale and its
 * clamping. Each test feeds a constant magnitude, so the expected height can be worked out by
 * hand. The outline starts on the curve, runs out half a pixel above it, comes back half a pixel
 * below it and closes.
 */
#include "eq/CurvePath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace calyra {
namespace {

struct Element {
    juce::Path::Iterator::PathElementType type;
    float x, y;
};

// Keeps only the first coordinate pair of an element, which is enough for an outline made of a
// start, lines and a close.
std::vector<Element> elements(const juce::Path& path)
{
    std::vector<Element> out;
    juce::Path::Iterator it(path);
    while (it.next())
        out.push_back({ it.elementType, it.x1, it.y1 });
    return out;
}

Magnitudes constant(double value)
{
    Magnitudes m;
    m.fill(value);
    return m;
}

// The outline over the grid the plotters use.
void buildOnTheGrid(const Magnitudes& magnitudes, juce::Path& path, int width, int height)
{
    CurveScratch scratch;
    buildCurvePath(magnitudes, defaultResponseGrid(), path, width, height, scratch);
}

TEST(CurvePath, StructureOfTheOutline)
{
    juce::Path path;
    prepareCurvePath(path);
    buildOnTheGrid(constant(1.0), path, 618, 318);
    const auto e = elements(path);
    // One start, 599 points out, 599 back and the close make 1200 elements.
    ASSERT_EQ(e.size(), 1u + 599u + 599u + 1u);
    EXPECT_EQ(e.front().type, juce::Path::Iterator::startNewSubPath);
    for (std::size_t i = 1; i < 1199; ++i)
        EXPECT_EQ(e[i].type, juce::Path::Iterator::lineTo);
    EXPECT_EQ(e.back().type, juce::Path::Iterator::closePath);
}

TEST(CurvePath, FlatResponseIsTheMiddleLine)
{
    const int w = 618, h = 318; // PW = 600, PH = 300
    juce::Path path;
    buildOnTheGrid(constant(1.0), path, w, h);
    const auto e = elements(path);
    // A margin of 9 on each side leaves 618 - 18 = 600 by 318 - 18 = 300, and 0 dB lies at 9 + 300
    // / 2 = 159.
    EXPECT_FLOAT_EQ(e[0].x, 9.0f);
    EXPECT_FLOAT_EQ(e[0].y, 159.0f);
    for (std::size_t i = 1; i < 600; ++i)
        EXPECT_FLOAT_EQ(e[i].y, 158.5f) << i;
    for (std::size_t i = 600; i < 1199; ++i)
        EXPECT_FLOAT_EQ(e[i].y, 159.5f) << i;
    // The last point sits at 599/600 of the width, so the curve ends just short of the right edge.
    EXPECT_NEAR(e[599].x, 9.0f + 0.99833f * 600.0f, 0.01f);
    // The return leg walks the same points backwards, down to j = 1.
    EXPECT_FLOAT_EQ(e[600].x, e[599].x);
    EXPECT_FLOAT_EQ(e[1198].x, e[1].x);
    EXPECT_FLOAT_EQ(e[60].x, 9.0f + 60.0f); // one octave = PW/10
    const auto bounds = path.getBounds();
    EXPECT_FLOAT_EQ(bounds.getY(), 158.5f);
    EXPECT_FLOAT_EQ(bounds.getBottom(), 159.5f);
}

// The decibel value of zero is minus infinity, so it has to be clamped before it becomes a
// coordinate. PH is 100 here, which puts the bottom at 109.
TEST(CurvePath, ZeroMagnitudeClampsToTheBottom)
{
    juce::Path path;
    buildOnTheGrid(constant(0.0), path, 218, 118);
    const auto e = elements(path);
    EXPECT_FLOAT_EQ(e[0].y, 109.0f);
    EXPECT_FLOAT_EQ(e[1].y, 108.5f);
    EXPECT_FLOAT_EQ(e[700].y, 109.5f);
}

// A magnitude of 10 is +20 dB, above the +15 dB of the top edge. Unclamped it would land near y =
// -7.7.
TEST(CurvePath, TwentyDecibelsClampsToTheTop)
{
    juce::Path path;
    buildOnTheGrid(constant(10.0), path, 218, 118);
    const auto e = elements(path);
    EXPECT_FLOAT_EQ(e[0].y, 9.0f);
    EXPECT_FLOAT_EQ(e[5].y, 8.5f);
    EXPECT_FLOAT_EQ(e[1000].y, 9.5f);
}

TEST(CurvePath, DecibelScale)
{
    // +7.5 dB sits a quarter of PH below the top.
    juce::Path path;
    // PH is 200 and spans 30 dB, so the point lies (15 - 7.5) / 30 * 200 = 50 below the top.
    buildOnTheGrid(constant(std::pow(10.0, 7.5 / 20.0)), path, 118, 218);
    const auto e = elements(path);
    EXPECT_NEAR(e[0].y, 9.0f + 50.0f, 1e-3f);
}

// A width of 12 is less than the two margins together, so there is no room left to spread the
// points.
TEST(CurvePath, NarrowPlotterDrawsEveryPointAtNine)
{
    juce::Path path;
    buildOnTheGrid(constant(1.0), path, 12, 100);
    for (const auto& el : elements(path)) {
        // A close has no point of its own.
        if (el.type != juce::Path::Iterator::closePath) {
            EXPECT_FLOAT_EQ(el.x, 9.0f);
        }
    }
}

TEST(CurvePath, RebuildingClearsThePath)
{
    juce::Path path;
    buildOnTheGrid(constant(1.0), path, 300, 200);
    buildOnTheGrid(constant(2.0), path, 300, 200);
    // Without clearing, the second build would leave 2400 elements.
    EXPECT_EQ(elements(path).size(), 1200u);
}

} // namespace
} // namespace calyra
