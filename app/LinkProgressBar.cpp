#include "app/LinkProgressBar.h"

namespace calyra {

namespace {
const juce::Colour progressBackground { 0xFFD3D3D3 };
// Once an operation has reported, the bar's background darkens a shade.
const juce::Colour reportingBackground { 0xFFCBCBCB };
const juce::Colour progressForeground { 0xFF4169E1 };
} // namespace

LinkProgressBar::LinkProgressBar(calyra::PedalLink& pedalLink)
    : progressBar(std::make_unique<juce::ProgressBar>(progress))
    , link(pedalLink)
{
    progressBar->setColour(juce::ProgressBar::backgroundColourId, progressBackground);
    progressBar->setColour(juce::ProgressBar::foregroundColourId, progressForeground);
    addAndMakeVisible(*progressBar);
    link.setProgressSink(this);
    setSize(widthPx, heightPx);
}

LinkProgressBar::~LinkProgressBar()
{
    link.setProgressSink(nullptr);
}

void LinkProgressBar::setStatus(double fraction, const char* text)
{
    // A worker waiting for the lock gives up when it is asked to stop, so
    // closing the window never waits on a job that is reporting.
    const juce::MessageManagerLock lock(juce::Thread::getCurrentThread());
    if (!lock.lockWasGained())
        return;
    progress = fraction;
    lastStatusText = text;
    progressBar->setTextToDisplay(text);
    progressBar->setColour(juce::ProgressBar::backgroundColourId, reportingBackground);
}

std::string LinkProgressBar::statusText() const
{
    return lastStatusText;
}

double LinkProgressBar::statusValue() const
{
    return progress;
}

void LinkProgressBar::resized()
{
    progressBar->setBounds(0, 0, getWidth(), progressBarHeightPx);
}

} // namespace calyra
