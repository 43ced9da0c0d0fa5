#include "tests/app/WindowTestSupport.h"

#include "app/EditorLayout.h"
#include "app/MainWindow.h"
#include "presets/ui/LocalPresetPanel.h"
#include "tests/support/ComponentSearch.h"
#include "tests/support/DesktopPointer.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace calyra {
namespace {

// The main window on a display smaller than the editor face with its title
// bar (the test runs on a screen of 1280 x 720), switched between its faces
// with the menu as a user does.
class SmallScreenWindowTest : public test::WindowTest {
protected:
    void SetUp() override
    {
        openWindow(simulator);
        mainWindow = std::make_unique<MainWindow>([] {}, std::move(window));
        pointer = std::make_unique<test::DesktopPointer>(*mainWindow);
        ASSERT_TRUE(test::pumpUntil([this] { return mainWindow->isShowing(); }));
        test::pumpPostedMessages();
    }
    void TearDown() override
    {
        pointer.reset();
        mainWindow.reset();
        test::WindowTest::TearDown();
    }

    juce::Rectangle<int> userArea() const
    {
        return juce::Desktop::getInstance().getDisplays().getDisplayForRect(mainWindow->getScreenBounds())->userArea;
    }

    // Every control a user needs in the face, inside the display's user area.
    void expectReachable(std::initializer_list<const char*> ids)
    {
        for (const char* id : ids) {
            auto& control = test::descendant<juce::Component>(*mainWindow, id);
            EXPECT_TRUE(control.isShowing()) << id;
            EXPECT_TRUE(userArea().contains(control.getScreenBounds()))
                << id << " at " << control.getScreenBounds().toString();
        }
    }

    void savePicture(const char* name)
    {
        // For a person to look at: the window as the screen shows it.
        const juce::Image picture = mainWindow->createComponentSnapshot(mainWindow->getLocalBounds());
        const juce::File file = juce::File::getCurrentWorkingDirectory().getChildFile(name);
        file.deleteFile();
        juce::FileOutputStream stream(file);
        juce::PNGImageFormat().writeImageToStream(picture, stream);
    }

    SimulatedPedal simulator;
    std::unique_ptr<MainWindow> mainWindow;
};

constexpr int editorFaceItem = 2;

TEST_F(SmallScreenWindowTest, TheDisplayIsTooSmallForTheEditorFace)
{
    const juce::Rectangle<int> area = userArea();
    EXPECT_LT(area.getHeight(), EditorLayout::heightPx + mainWindow->getTitleBarHeight());
}

TEST_F(SmallScreenWindowTest, TheUpdaterFaceOpensUnscaledInsideTheDisplay)
{
    EXPECT_EQ(mainWindow->viewScale(), 1.0);
    EXPECT_TRUE(userArea().contains(mainWindow->getBounds())) << mainWindow->getBounds().toString();
    expectReachable({ "connectButton", "menuButton", "startUpdateButton", "statusLog" });
}

TEST_F(SmallScreenWindowTest, TheEditorFaceIsDrawnSmallerAndKeptInsideTheDisplayOnEverySwitch)
{
    test::chooseFromMenu(*pointer, *mainWindow, editorFaceItem);

    ASSERT_TRUE(mainWindow->mainComponent().showsEditorFace());
    EXPECT_LT(mainWindow->viewScale(), 1.0);
    EXPECT_GE(mainWindow->viewScale(), 0.9);
    EXPECT_TRUE(userArea().contains(mainWindow->getBounds())) << mainWindow->getBounds().toString();
    expectReachable({ "connectButton", "menuButton", "statusLog", LocalPresetPanel::comboBoxId, "write" });
    savePicture("small-screen-editor.png");

    // Clicks land where the smaller view shows its controls.
    test::chooseFromMenu(*pointer, *mainWindow, editorFaceItem);

    EXPECT_FALSE(mainWindow->mainComponent().showsEditorFace());
    EXPECT_EQ(mainWindow->viewScale(), 1.0);
    EXPECT_TRUE(userArea().contains(mainWindow->getBounds())) << mainWindow->getBounds().toString();
    expectReachable({ "connectButton", "menuButton", "startUpdateButton" });
}

} // namespace
} // namespace calyra
