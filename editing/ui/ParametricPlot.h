#pragma once

#include "editing/ui/EqCurvePlot.h"
#include "editing/ui/XYPadHandle.h"
#include "eq/Band.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace calyra {

// The parametric EQ's plotter: the curves of both channels over 20 Hz..20 kHz
// and ±15 dB, with one draggable handle per band at the band's frequency and
// gain. Dragging a handle edits its band through the editing model; the
// handles follow the model whatever else edits the bands. Beside the selected
// band's handle stand its frequency, gain and Q.
class ParametricPlot : public EqCurvePlot {
public:
    static constexpr const char* componentId = "parametricPlot";
    static constexpr juce::uint32 handleArgb = 0xffffffff;
    static constexpr juce::uint32 frameArgb = 0xff919191;
    static constexpr juce::uint32 readoutArgb = 0xffffffff;

    explicit ParametricPlot(EditingModel& model);
    ~ParametricPlot() override;

    // Handle of band `bandIndex` (0..4), labelled and named "1".."5".
    XYPadHandle& handle(unsigned bandIndex) { return *handles[bandIndex]; }
    static juce::String handleId(unsigned bandIndex);

    // The selected band's read-out, beside its handle where it hides no other.
    void paintOverChildren(juce::Graphics& g) override;
    // Where that read-out stands; empty while the selected band has no handle.
    juce::Rectangle<int> readoutBounds() const;
    void resized() override;
    // Keys go on to the window, where the space bar toggles the compare.
    bool keyPressed(const juce::KeyPress& key) override;
    // A double-click on the selected band's read-out opens a text field over
    // it, where the band's values are typed as the read-out shows them
    // ("1.2k -3 dB Q 0.7", or any one of them); Return sets them as one undo
    // step, Escape leaves the band as it was.
    void mouseDoubleClick(const juce::MouseEvent& event) override;
    static constexpr const char* readoutFieldId = "bandReadoutField";
    // What a typed read-out came to, where a value was limited or not understood.
    std::function<void(const std::string&)> onValueSaid;
    void mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;

private:
    void bindHandle(Band band);
    void showHandles();
    void paintBandReadout(juce::Graphics& g) const;
    juce::Rectangle<int> readoutBoundsFor(const juce::String& text) const;
    // The band's frequency, gain and Q as its read-out shows them.
    juce::String bandText(Band band) const;
    void openReadoutField();
    void takeTypedBand();

    juce::TextEditor readoutField;

    std::array<std::unique_ptr<XYPadHandle>, Band::count> handles;
    ModelSubscription handleSubscription;
};

} // namespace calyra
