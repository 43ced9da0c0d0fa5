/*
 * Exercises the editor face inside the real main window, with a simulated pedal behind it. Some
 * tests use the pointer on a desktop window, for tooltips, the menu and dragging a plot handle;
 * others draw the window into an image and examine its pixels. The tests of unsaved edits first
 * drag a handle, then try to leave or reconnect, and check what each answer keeps or drops. Panels
 * laid over the face are checked for covering what lies beneath them.
 */
#include "tests/app/WindowTestSupport.h"

#include "app/EditorLayout.h"
#include "app/EditorView.h"
#include "editing/PlotMapping.h"
#include "editing/ui/EqCurvePlot.h"
#include "editing/ui/ParametricPlot.h"
#include "presets/ui/SaveSwapPanel.h"
#include "sim/FactoryContent.h"
#include "tests/support/ComponentSearch.h"
#include "tests/support/DesktopPointer.h"
#include "tests/support/QuestionBoxes.h"
#include "tests/support/SimulatedPedalOptions.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace calyra {
namespace {

class EditorFaceWindowTest : public test::WindowTest {
protected:
    // Hides the base's function of the same name, hence the qualified call.
    void openOnDesktop() { test::WindowTest::openOnDesktop(simulator); }

    SimulatedPedal simulator;
    // A pedal a test opens the window over instead: a member, so that it
    // outlives the window that talks through it.
    std::optional<SimulatedPedal> otherPedal;
};

// Position in the menu, counted from 1. The same position leads to the editor face and back again.
constexpr int editorFaceItem = 2;

// The tooltip window showing on the desktop, or null.
juce::TooltipWindow* shownTooltip()
{
    // A tooltip is a window of its own on the desktop, not a child of the main window, so the
    // search runs over the desktop's components.
    auto& desktop = juce::Desktop::getInstance();
    for (int index = 0; index < desktop.getNumComponents(); ++index)
        if (auto* tip = dynamic_cast<juce::TooltipWindow*>(desktop.getComponent(index));
            tip != nullptr && tip->isVisible())
            return tip;
    return nullptr;
}

TEST_F(EditorFaceWindowTest, RestingThePointerOnADisabledControlShowsWhyItIsDisabled)
{
    openOnDesktop();
    window->showEditorFace(true);
    window->grabKeyboardFocus();
    auto& execute = test::descendant<juce::Button>(*window, SaveSwapPanel::executeButtonId);
    // Both conditions must hold before the hover: the button is disabled because nothing is picked
    // yet, and no older tip is showing that could pass for the new one.
    ASSERT_FALSE(execute.isEnabled());
    ASSERT_EQ(shownTooltip(), nullptr);

    pointer->hover(execute, execute.getLocalBounds().getCentre());

    juce::TooltipWindow* tip = nullptr;
    ASSERT_TRUE(test::pumpUntil([&] { return (tip = shownTooltip()) != nullptr; }, 3000)) << "no tooltip appeared";
    // The tip is as wide as the explanation set in its type needs, and near
    // the pointer.
    const juce::Rectangle<int> fitted
        = tip->getLookAndFeel().getTooltipBounds(execute.getTooltip(), {}, { 0, 0, 4000, 4000 });
    // The 4000 by 4000 area given to getTooltipBounds is roomy enough that its edges do not affect
    // the fitted width.
    EXPECT_EQ(tip->getWidth(), fitted.getWidth());
    // The pointer rests on the button's centre and the tip opens beside it, so the distance is a
    // loose bound, not an exact place.
    EXPECT_LT(tip->getScreenBounds().getCentre().getDistanceFrom(execute.getScreenBounds().getCentre()), 200);

    // A point in the window's corner, away from the button, so the tip has to go.
    pointer->hover(*window, { 5, 5 });
    EXPECT_TRUE(test::pumpUntil([] { return shownTooltip() == nullptr; }, 3000)) << "the tooltip stayed";
}

// Every control of the editor face that acts says what it does.
class ControlsThatAct : public EditorFaceWindowTest, public testing::WithParamInterface<const char*> { };

TEST_P(ControlsThatAct, HaveATooltip)
{
    openOnDesktop();
    window->showEditorFace(true);
    // Component and TooltipClient are unrelated types, so the control is found as a component
    // first and then cast across; null means it cannot show a tooltip at all.
    auto* control = dynamic_cast<juce::TooltipClient*>(&test::descendant<juce::Component>(*window, GetParam()));
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(control->getTooltip().isEmpty());
}

// The component IDs also serve as test names, so each must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(EditorFace, ControlsThatAct,
    testing::Values(SaveSwapPanel::writeButtonId, SaveSwapPanel::destinationButtonId, SaveSwapPanel::sourceButtonId,
        SaveSwapPanel::swapDestinationButtonId, "connectButton", "menuButton", "bandType1", "bandType5"),
    [](const auto& caseInfo) { return std::string(caseInfo.param); });

// Src picked, Dest not yet: Execute's tooltip asks for Dest.
TEST_F(EditorFaceWindowTest, ExecutesTooltipSaysWhatIsMissing)
{
    openOnDesktop();
    window->showEditorFace(true);
    pointer->click(test::descendant<juce::Component>(*window, SaveSwapPanel::sourceButtonId));
    // Page and preset buttons are counted from 0, the tooltip from 1: page 0 with preset button 2
    // gives "preset 3".
    pointer->click(test::descendant<juce::Component>(*window, SaveSwapPanel::pageButtonId(0)));
    pointer->click(test::descendant<juce::Component>(*window, SaveSwapPanel::presetButtonId(2)));

    auto& execute = test::descendant<juce::Button>(*window, SaveSwapPanel::executeButtonId);
    EXPECT_FALSE(execute.isEnabled());
    EXPECT_EQ(execute.getTooltip(), "Choose the preset to swap preset 3 with: Dest");
}

TEST_F(EditorFaceWindowTest, TheMenuSwitchesToTheEditorFaceAndBack)
{
    openOnDesktop();
    // The window starts on the firmware face, so the first choice from the menu leads to the
    // editor face.
    ASSERT_EQ(window->getWidth(), MainComponent::widthPx);

    test::chooseFromMenu(*pointer, *window, editorFaceItem);

    EXPECT_EQ(window->getBounds(), juce::Rectangle<int>(0, 0, EditorLayout::widthPx, EditorLayout::heightPx));
    EXPECT_TRUE(test::descendant<juce::Component>(*window, EditorView::componentId).isVisible());
    EXPECT_FALSE(test::descendant<juce::Component>(*window, "startUpdateButton").isVisible());
    // The status log and the Connect button belong to both faces and are moved between two
    // layouts, while the update button is merely hidden.
    EXPECT_EQ(test::descendant<juce::Component>(*window, "statusLog").getBounds(), EditorLayout::statusLog);
    EXPECT_EQ(test::descendant<juce::Component>(*window, "connectButton").getPosition(), EditorLayout::firstButton);

    test::chooseFromMenu(*pointer, *window, editorFaceItem);

    EXPECT_EQ(window->getBounds(), juce::Rectangle<int>(0, 0, MainComponent::widthPx, MainComponent::heightPx));
    EXPECT_FALSE(test::descendant<juce::Component>(*window, EditorView::componentId).isVisible());
    EXPECT_TRUE(test::descendant<juce::Component>(*window, "startUpdateButton").isVisible());
}

// The editor face's menu: About, Firmware Updater, Backup, Restore, Quit.
constexpr int updaterFaceItem = 2;
// Positions count the menu's entries from 1, so an entry added further up shifts these numbers.
constexpr int restoreItem = 4;
constexpr int quitItem = 6; // after ">History…"

struct LeavingCase {
    const char* name;
    int menuItem;
};

void PrintTo(const LeavingCase& c, std::ostream* out)
{
    *out << c.name;
}

class UnsavedEditsInTheWindow : public EditorFaceWindowTest, public ::testing::WithParamInterface<LeavingCase> {
protected:
    // The editor face with a handle of a parametric preset dragged.
    void editOnTheEditorFace()
    {
        openOnDesktop();
        test::chooseFromMenu(*pointer, *window, editorFaceItem);
        // Looks for the first preset after preset 0 whose eqMode is 0, the kind with parametric
        // handles to drag. The loop has no upper limit and counts on the factory content holding
        // such a preset.
        int preset = 1;
        while (FactoryContent::preset(static_cast<std::size_t>(preset)).eqMode() != 0)
            ++preset;
        pointer->click(test::descendant<juce::Component>(*window, PresetListPanel::numberButtonId(preset)));
        auto& handle = test::descendant<juce::Component>(*window, ParametricPlot::handleId(1));
        const auto centre = handle.getLocalBounds().getCentre();
        // Moves the handle 40 pixels right and 30 up, since y grows downwards.
        pointer->drag(handle, centre, centre + juce::Point<int> { 40, -30 });
        // The tests built on this helper rest on it: without an unsaved edit no question would
        // come up.
        ASSERT_TRUE(window->editorView().wiring().hasUnsavedEdits());
    }
};

// Cancel keeps the edits and the face; nothing of the chosen action happens.
TEST_P(UnsavedEditsInTheWindow, TheMenuAsksFirstAndCancelKeepsEverything)
{
    editOnTheEditorFace();
    // A copy taken after the drag, so that a change made by the menu action shows up in the
    // comparison.
    const PresetRecord edited = window->editorView().editingModel().record().currentRecord();

    test::chooseFromMenu(*pointer, *window, GetParam().menuItem);
    // Looked up at once, without pumping messages: the question has to be open when the menu
    // choice returns.
    juce::AlertWindow* question = test::shownQuestionBox(QuestionBox::componentId);
    ASSERT_NE(question, nullptr);
    EXPECT_NE(test::questionText(*question).find("not written to the pedal"), std::string::npos);
    test::answerQuestion(*question, QuestionBox::answerId(EditorWiring::cancelAnswer));

    EXPECT_TRUE(window->showsEditorFace());
    EXPECT_EQ(window->editorView().editingModel().record().currentRecord(), edited);
    // A restore asks a question of its own, so one still showing here would mean the action went
    // ahead despite Cancel.
    EXPECT_EQ(test::shownQuestionBox(QuestionBox::componentId), nullptr) << "the restore did not start";
}

INSTANTIATE_TEST_SUITE_P(EditorFaceWindow, UnsavedEditsInTheWindow,
    ::testing::Values(LeavingCase { "FirmwareFace", updaterFaceItem }, LeavingCase { "Restore", restoreItem },
        LeavingCase { "Quit", quitItem }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// "Connect" reads the pedal's presets again into the editors: the edits are
// asked about first, and Cancel leaves them and the connection as they were.
TEST_F(UnsavedEditsInTheWindow, ConnectAsksFirstAndCancelKeepsTheEdits)
{
    editOnTheEditorFace();
    const PresetRecord edited = window->editorView().editingModel().record().currentRecord();
    const std::size_t linesBefore = logLines().size();

    pointer->click(test::descendant<juce::Component>(*window, "connectButton"));
    juce::AlertWindow* question = test::shownQuestionBox(QuestionBox::componentId);
    ASSERT_NE(question, nullptr);
    EXPECT_NE(test::questionText(*question).find("not written to the pedal"), std::string::npos);
    test::answerQuestion(*question, QuestionBox::answerId(EditorWiring::cancelAnswer));

    EXPECT_EQ(window->editorView().editingModel().record().currentRecord(), edited);
    // A connection logs a line before it does anything else, so an unchanged count shows that none
    // was begun.
    EXPECT_EQ(logLines().size(), linesBefore);
}

// Like the test above, this runs once and without a parameter although the fixture takes one, so
// GetParam must not be called in it.
TEST_F(UnsavedEditsInTheWindow, DiscardBringsBackThePedalsPresetAndGoesToTheFirmwareFace)
{
    editOnTheEditorFace();

    test::chooseFromMenu(*pointer, *window, updaterFaceItem);
    juce::AlertWindow* question = test::shownQuestionBox(QuestionBox::componentId);
    ASSERT_NE(question, nullptr);
    test::answerQuestion(*question, QuestionBox::answerId(EditorWiring::discardAnswer));

    EXPECT_FALSE(window->showsEditorFace());
    // The discarded edits must be gone, not just hidden with the face; otherwise the next attempt
    // to leave would ask again.
    EXPECT_FALSE(window->editorView().wiring().hasUnsavedEdits());
}

// The brightest pixel around `centre`: an antialiased line of one pixel
// shares its light with its neighbours.
juce::Colour brightestAround(const juce::Image& picture, juce::Point<int> centre)
{
    // Looks at the 3 by 3 pixels around the centre. Positions off the picture read as transparent
    // black in JUCE, so a centre near the edge needs no check.
    juce::Colour brightest = picture.getPixelAt(centre.x, centre.y);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const juce::Colour pixel = picture.getPixelAt(centre.x + dx, centre.y + dy);
            if (pixel.getBrightness() > brightest.getBrightness())
                brightest = pixel;
        }
    return brightest;
}

TEST_F(EditorFaceWindowTest, ThePictureOfTheEditorFaceShowsTheFirstPresetsCurveOnThePlot)
{
    openWindow(simulator);
    window->showEditorFace(true);
    EditingModel& editing = window->editorView().editingModel();
    // The curve sampled below is that of the preset being edited, which must be the first one for
    // the test to mean what it says.
    ASSERT_EQ(editing.record().currentRecord(), FactoryContent::preset(0));

    // Draws the components straight into an image, so the window need not be on the desktop.
    const juce::Image picture = window->createComponentSnapshot(window->getLocalBounds());

    EXPECT_EQ(picture.getWidth(), EditorLayout::widthPx);
    EXPECT_EQ(picture.getHeight(), EditorLayout::heightPx);
    // The plot mapping and the curve use the plot's own coordinates; adding this origin turns them
    // into positions in the picture.
    const juce::Point<int> plotOrigin = EditorLayout::eqEditorArea.getTopLeft();
    const PlotMapping& mapping = editing.curves().plotMapping();
    // Between grid lines, low on the plot: only the background is there.
    const juce::Point<int> background { (mapping.gridLineX(5000) + mapping.gridLineX(10000)) / 2,
        mapping.gridLineY(-15.0) - 4 };
    EXPECT_EQ(picture.getPixelAt(plotOrigin.x + background.x, plotOrigin.y + background.y),
        juce::Colour(EqCurvePlot::backgroundArgb));
    // Linked: the curve is white.
    const juce::Path& curve = editing.curves().curvePath(EqKind::parametric, Channel::left);
    // A point two fifths of the way along the path, measured by its length and not by x.
    const juce::Point<float> onCurve = curve.getPointAlongPath(curve.getLength() * 0.4f);
    const juce::Colour curvePixel = brightestAround(picture, plotOrigin + onCurve.roundToInt());
    // White has brightness 1; the lower limit leaves room for the light that antialiasing spreads
    // to neighbouring pixels.
    EXPECT_GT(curvePixel.getBrightness(), 0.8f) << curvePixel.toDisplayString(true);
}

// The panels that open over the face, each as the window shows it.
class ConfigPanelOverTheFace : public EditorFaceWindowTest, public testing::WithParamInterface<const char*> { };

TEST_P(ConfigPanelOverTheFace, HidesWhatLiesUnderItSoItsTextAndHeadingsAreReadable)
{
    openOnDesktop();
    window->showEditorFace(true);
    // The parameter is a C string: going through juce::String compares its text, where == on the
    // pointers would compare addresses.
    const juce::String buttonId = juce::String(GetParam()) == EditorView::midiPanelId
        ? EditorView::midiConfigButtonId
        : EditorView::globalConfigButtonId;
    pointer->click(test::descendant<juce::Component>(*window, buttonId));
    auto& panel = test::descendant<juce::Component>(*window, GetParam());
    ASSERT_TRUE(panel.isShowing());

    const juce::Image onTheFace = window->createComponentSnapshot(panel.getBoundsInParent());
    // Drawn alone, a see-through pixel has nothing behind it, while on the face the header or the
    // list would tint it. The two pictures are therefore equal only where the panel is opaque.
    const juce::Image alone = panel.createComponentSnapshot(panel.getLocalBounds());

    // Not a pixel of the header bar or the preset list under the panel shows.
    int showingThrough = 0;
    // Differences are counted and checked once, so a failure gives one number instead of a message
    // for each pixel.
    for (int y = 0; y < alone.getHeight(); ++y)
        for (int x = 0; x < alone.getWidth(); ++x)
            if (onTheFace.getPixelAt(x, y) != alone.getPixelAt(x, y))
                ++showingThrough;
    EXPECT_EQ(showingThrough, 0);
    // Over the header bar the panel shows the window's dark background.
    EXPECT_LT(onTheFace.getPixelAt(alone.getWidth() - 5, 5).getBrightness(), 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Panels, ConfigPanelOverTheFace,
    testing::Values(EditorView::midiPanelId, EditorView::globalPanelId),
    [](const testing::TestParamInfo<const char*>& caseInfo) { return std::string(caseInfo.param); });

TEST_F(EditorFaceWindowTest, ThePedalsBootloaderIsAnsweredByTheUpdatePanelOverTheWholeEditorFace)
{
    // emplace builds the pedal in the fixture's member and returns a reference to it, so the
    // window talks to an object that stays in place after this statement.
    openWindow(otherPedal.emplace(test::pedalOptions({}, PedalFirmware::Mode::bootloader)));

    window->showEditorFace(true);

    EXPECT_TRUE(window->firmwareUpdatePanel().isVisible());
    // The panel was opened on the firmware face; this shows that it takes on the window's new size
    // when the face changes.
    EXPECT_EQ(window->firmwareUpdatePanel().getBounds(), window->getLocalBounds());
    EXPECT_EQ(window->getWidth(), EditorLayout::widthPx);
    // JUCE paints children in order, so the one with the last index lies in front.
    EXPECT_EQ(window->getIndexOfChildComponent(&window->firmwareUpdatePanel()), window->getNumChildComponents() - 1)
        << "the panel is in front of the editor view";
}

} // namespace
} // namespace calyra
