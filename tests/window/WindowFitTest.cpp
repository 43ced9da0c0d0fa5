/*
 * Checks the two calculations that keep the program's window on the screen: the scale at which a
 * face fits, and the position to which a window is moved. Both are plain functions of sizes and
 * areas, so tables of cases run without a display. The scale cases take the face without its
 * frame, while the placement cases take the whole window.
 */
#include "window/WindowFit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace calyra {
namespace {

// The editor face and the firmware-updater face, and the frame the window
// adds: a title bar of 26 pixels and a border of 1 pixel all round.
constexpr int editorWidthPx = 1100;
constexpr int editorHeightPx = 710;
constexpr int updaterWidthPx = 760;
constexpr int updaterHeightPx = 355;
constexpr int frameWidthPx = 2;
// The title bar's 26 pixels plus one border pixel at the top and one at the bottom.
constexpr int frameHeightPx = 28;

struct ScaleCase {
    const char* name;
    int viewWidthPx;
    int viewHeightPx;
    ScreenArea userArea;
    double viewScale;
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const ScaleCase& scaleCase, std::ostream* out)
{
    *out << scaleCase.name;
}

class ViewScale : public testing::TestWithParam<ScaleCase> { };

TEST_P(ViewScale, IsTheLargestStepAtWhichTheWholeWindowFitsTheUserArea)
{
    const ScaleCase& c = GetParam();
    const double scale = WindowFit::viewScale(c.viewWidthPx, c.viewHeightPx, frameWidthPx, frameHeightPx, c.userArea);
    EXPECT_DOUBLE_EQ(scale, c.viewScale);
    // At the smallest scale the window may still be too large: on the 320 x 240 screen the editor
    // needs 1100 * 0.5 + 2 = 552 pixels of width. The fit is therefore checked only above it.
    if (scale > WindowFit::smallestViewScale) {
        EXPECT_LE(WindowFit::scaledPx(c.viewWidthPx, scale) + frameWidthPx, c.userArea.width);
        EXPECT_LE(WindowFit::scaledPx(c.viewHeightPx, scale) + frameHeightPx, c.userArea.height);
    }
}

// The tighter side decides, and the result is rounded down to a step. For 1024 x 600 the width
// allows 1022 / 1100 = 0.93 but the height only 572 / 710 = 0.806, which gives 0.8.
INSTANTIATE_TEST_SUITE_P(Displays, ViewScale,
    testing::Values(ScaleCase { "EditorOnFullHd", editorWidthPx, editorHeightPx, { 0, 0, 1920, 1080 }, 1.0 },
        ScaleCase { "EditorExactlyFitting", editorWidthPx, editorHeightPx, { 0, 0, 1102, 738 }, 1.0 },
        ScaleCase { "EditorOn1366x768WithAPanel", editorWidthPx, editorHeightPx, { 0, 27, 1366, 741 }, 1.0 },
        ScaleCase { "EditorOn1366x768WithATallerPanel", editorWidthPx, editorHeightPx, { 0, 40, 1366, 728 }, 0.95 },
        ScaleCase { "EditorOn1280x720", editorWidthPx, editorHeightPx, { 0, 0, 1280, 720 }, 0.95 },
        ScaleCase { "EditorOn1024x600", editorWidthPx, editorHeightPx, { 0, 0, 1024, 600 }, 0.8 },
        ScaleCase { "EditorOnANarrowScreen", editorWidthPx, editorHeightPx, { 0, 0, 800, 1200 }, 0.7 },
        ScaleCase { "EditorOnATinyScreen", editorWidthPx, editorHeightPx, { 0, 0, 320, 240 }, 0.5 },
        ScaleCase { "UpdaterOn1280x720", updaterWidthPx, updaterHeightPx, { 0, 0, 1280, 720 }, 1.0 },
        ScaleCase { "UpdaterOn640x480", updaterWidthPx, updaterHeightPx, { 0, 0, 640, 480 }, 0.8 }),
    [](const testing::TestParamInfo<ScaleCase>& caseInfo) { return std::string(caseInfo.param.name); });

struct PlacementCase {
    const char* name;
    ScreenArea window;
    ScreenArea placed;
};

void PrintTo(const PlacementCase& placementCase, std::ostream* out)
{
    *out << placementCase.name;
}

class WindowPlacement : public testing::TestWithParam<PlacementCase> { };

// A 1366 x 768 screen with a panel of 27 pixels along its top.
const ScreenArea panelledUserArea { 0, 27, 1366, 741 };

// Only the position may change, never the size. A window larger than the area is put at its top
// left corner, so the title bar stays reachable.
TEST_P(WindowPlacement, MovesTheWindowAsLittleAsNeededToLieInsideTheUserArea)
{
    EXPECT_EQ(WindowFit::keptInside(GetParam().window, panelledUserArea), GetParam().placed);
}

// The grown window ends at the area's edges: 1366 - 1102 = 264 across and 27 + 741 - 738 = 30
// down.
INSTANTIATE_TEST_SUITE_P(Positions, WindowPlacement,
    testing::Values(PlacementCase { "AlreadyInside", { 100, 100, 762, 383 }, { 100, 100, 762, 383 } },
        // The updater face centred, then grown into the editor face.
        PlacementCase { "GrownPastTheRightAndBottom", { 302, 193, 1102, 738 }, { 264, 30, 1102, 738 } },
        PlacementCase { "UnderThePanel", { 50, 0, 762, 383 }, { 50, 27, 762, 383 } },
        PlacementCase { "LeftOfTheScreen", { -40, 100, 762, 383 }, { 0, 100, 762, 383 } },
        PlacementCase { "LargerThanTheArea", { 300, 300, 1500, 900 }, { 0, 27, 1500, 900 } }),
    [](const testing::TestParamInfo<PlacementCase>& caseInfo) { return std::string(caseInfo.param.name); });

} // namespace
} // namespace calyra
