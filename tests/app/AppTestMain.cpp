#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace {
juce::JUCEApplicationBase* noApplication()
{
    return nullptr;
}
} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Counting as a standalone program makes JUCE install its X error
    // handlers, as in the real program: a bare X server without a window
    // manager lacks atoms the windows ask for, and Xlib's default handler
    // would end the process over that.
    juce::JUCEApplicationBase::createInstance = &noApplication;
    // Listing the tests (at build time, maybe without a display) needs no GUI.
    std::unique_ptr<juce::ScopedJuceInitialiser_GUI> gui;
    if (!::testing::GTEST_FLAG(list_tests))
        gui = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    return RUN_ALL_TESTS();
}
