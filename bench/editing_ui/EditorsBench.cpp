// The parametric plotter's paint at its size in the editor into a
// software image: background, grid, both channels' curves and the handles.
// It has to fit many times into one 60 Hz frame, next to the drag step that
// recomputes the curves.

#include "editing/EditingModel.h"
#include "editing/ui/EqEditorArea.h"
#include "editing/ui/ParametricPlot.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace calyra;

constexpr int plotWidth = EqEditorArea::plotWidth;
constexpr int plotHeight = EqEditorArea::plotHeight;

// Independent channels with different curves, so both are stroked as the
// editor strokes them: the other channel thin and pale, the edited one bold.
void editBothChannels(EditingModel& model)
{
    model.channels().setChannelsLinked(false);
    model.bands().moveHandle(0, 40, 30);
    model.bands().moveHandle(3, 300, 200);
    model.channels().setEditChannel(1);
    model.bands().moveHandle(1, 120, 180);
    model.bands().moveHandle(4, 480, 60);
}

void BM_ParametricPlotterPaint(benchmark::State& state)
{
    const auto model = std::make_unique<EditingModel>();
    ParametricPlot plotter(*model);
    plotter.setSize(plotWidth, plotHeight);
    if (state.range(0) != 0)
        editBothChannels(*model);

    juce::Image image(juce::Image::ARGB, plotWidth, plotHeight, true, juce::SoftwareImageType());
    for (auto _ : state) {
        juce::Graphics g(image);
        plotter.paintEntireComponent(g, false);
        benchmark::DoNotOptimize(image.getPixelAt(plotWidth / 2, plotHeight / 2));
    }
}
BENCHMARK(BM_ParametricPlotterPaint)->ArgName("independent")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
