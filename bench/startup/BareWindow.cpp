// The yardstick of the window's start-up: a bare window of the framework the
// program is built with, as small as a window gets. It opens at the size it
// is given, draws one line of text, saves a picture of itself as the program
// does with --screenshot, and ends.
//
//   calyra_bare_window WIDTH HEIGHT FILE.png

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace {

class OneText final : public juce::Component {
public:
    OneText(int widthPx, int heightPx) { setSize(widthPx, heightPx); }

    void paint(juce::Graphics& g) override
    {
        g.setColour(juce::Colours::white);
        g.setFont(26.0f);
        g.drawText("Velmora Firmware Updater", getLocalBounds(), juce::Justification::centred, true);
    }
};

class BareWindow final : public juce::JUCEApplication {
public:
    const juce::String getApplicationName() override { return "Bare window"; }
    const juce::String getApplicationVersion() override { return "1"; }

    void initialise(const juce::String&) override
    {
        const juce::StringArray arguments = getCommandLineParameterArray();
        if (arguments.size() != 3) {
            setApplicationReturnValue(2);
            quit();
            return;
        }
        const juce::Colour background
            = juce::LookAndFeel::getDefaultLookAndFeel().findColour(juce::ResizableWindow::backgroundColourId);
        window = std::make_unique<juce::DocumentWindow>(
            "Bare window", background, juce::DocumentWindow::minimiseButton | juce::DocumentWindow::closeButton);
        window->setUsingNativeTitleBar(false);
        window->setContentOwned(new OneText(arguments[0].getIntValue(), arguments[1].getIntValue()), true);
        window->centreWithSize(window->getWidth(), window->getHeight());
        window->setVisible(true);
        if (!savePicture(juce::File::getCurrentWorkingDirectory().getChildFile(arguments[2])))
            setApplicationReturnValue(1);
        quit();
    }

    void shutdown() override { window.reset(); }

private:
    bool savePicture(const juce::File& file) const
    {
        juce::Component& content = *window->getContentComponent();
        juce::Image picture(juce::Image::ARGB, content.getWidth(), content.getHeight(), true);
        {
            juce::Graphics g(picture);
            g.fillAll(window->getBackgroundColour());
            content.paintEntireComponent(g, true);
        }
        file.deleteFile();
        juce::FileOutputStream stream(file);
        juce::PNGImageFormat png;
        return stream.openedOk() && png.writeImageToStream(picture, stream);
    }

    std::unique_ptr<juce::DocumentWindow> window;
};

} // namespace

START_JUCE_APPLICATION(BareWindow)
