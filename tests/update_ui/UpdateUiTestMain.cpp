/*
 * Runs the tests inside a live JUCE GUI, created after the window-manager atoms and destroyed
 * before them.
 */
#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include "tests/support/WindowManagerAtoms.h"

int main(int argc, char** argv)
{
    const calyra::test::WindowManagerAtoms windowManagerAtoms;
    juce::ScopedJuceInitialiser_GUI gui;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
