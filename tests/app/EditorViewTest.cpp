#include "app/EditorView.h"

#include "app/EditorLayout.h"
#include "settings/ui/ConfigPanelActions.h"
#include "settings/ui/GlobalConfigPanel.h"
#include "settings/ui/MasterVol.h"
#include "settings/ui/MidiConfigPanel.h"
#include "settings/ui/OptionsGroupB.h"
#include "sim/FactoryContent.h"
#include "sim/SimulatedPedal.h"
#include "tests/support/ComponentSearch.h"
#include "tests/support/DesktopPointer.h"
#include "tests/support/FixedClock.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/QuestionBoxes.h"
#include "tests/support/ReadAllImages.h"
#include "tests/support/RecordingReporter.h"
#include "tests/support/SilentDiagnostics.h"
#include "tests/support/TemporaryFolder.h"
#include "theme/WindowTheme.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <string>

namespace calyra::test {
namespace {

constexpr Channel left = Channel::left;
constexpr Channel right = Channel::right;
constexpr Band band2 = Band::at<1>();

// The pedal's factory preset at a place of the preset list.
PresetRecord factoryPreset(int preset)
{
    return FactoryContent::preset(static_cast<std::size_t>(preset));
}

// The editor face on the desktop over a simulated pedal, after a connection.
class EditorViewTest : public ::testing::Test {
protected:
    EditorViewTest()
    {
        juce::LookAndFeel::setDefaultLookAndFeel(&theme);
        EXPECT_EQ(session.connect(ConnectionFlow::Trigger::automatic).kind, ConnectionOutcome::Kind::application);
        view = std::make_unique<EditorView>(
            EditorView::Services { session, folders, diagnostics, "help@example.invalid" });
        view->addToDesktop(0);
        view->setVisible(true);
        view->showPedalPresets(readAllOf(simulator.memorySnapshot()), onePresetOf(simulator.memorySnapshot(), 0));
        pointer = std::make_unique<DesktopPointer>(*view);
    }
    ~EditorViewTest() override
    {
        pointer.reset();
        view.reset();
        juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
    }

    template <typename ComponentType> ComponentType& find(const juce::String& id)
    {
        return descendant<ComponentType>(*view, id);
    }
    void click(const juce::String& id) { pointer->click(find<juce::Component>(id)); }
    const PresetRecord& record() { return view->editingModel().record().currentRecord(); }
    std::string buttonText(const juce::String& id) { return find<juce::Button>(id).getButtonText().toStdString(); }
    void pick(const juce::String& chooserButtonId, int preset)
    {
        click(chooserButtonId);
        click(SaveSwapPanel::pageButtonId(preset / 8));
        click(SaveSwapPanel::presetButtonId(preset % 8));
    }
    PresetRecord onPedal(int preset)
    {
        return PresetRecord(simulator.memorySnapshot().presetBlock(static_cast<std::size_t>(preset)).data());
    }
    std::string titleOnPedal(int preset)
    {
        return PresetTitleText::trimmed(TitleBytes(simulator.memorySnapshot().title(static_cast<std::size_t>(preset))));
    }
    // A preset of the first page that shows the parametric page.
    static int parametricPreset()
    {
        int preset = 1;
        while (factoryPreset(preset).eqMode() != 0)
            ++preset;
        return preset;
    }
    void dragBand2Handle()
    {
        auto& handle = find<juce::Component>(ParametricPlot::handleId(band2.index()));
        const auto centre = handle.getLocalBounds().getCentre();
        pointer->drag(handle, centre, centre + juce::Point<int> { 50, -30 });
    }

    WindowTheme theme;
    TemporaryFolder folder;
    SimulatedPedal simulator;
    SilentDiagnostics diagnostics;
    FixedClock clock;
    RecordingReporter reporter;
    PedalSession session { PedalSession::Services { simulator, diagnostics, reporter, clock } };
    UserFolders folders { UserFolders::Environment(std::nullopt, std::nullopt, folder.path.string()) };
    std::unique_ptr<EditorView> view;
    std::unique_ptr<DesktopPointer> pointer;
};

TEST_F(EditorViewTest, ThePanelsSitWhereTheWindowPlacesThem)
{
    EXPECT_EQ(view->getWidth(), EditorLayout::widthPx);
    EXPECT_EQ(view->getHeight(), EditorLayout::heightPx);
    EXPECT_EQ(find<juce::Component>(EqEditorArea::componentId).getBounds(), EditorLayout::eqEditorArea);
    EXPECT_EQ(find<juce::Component>(EqModeSelector::componentId).getBounds(), EditorLayout::eqModeSelector);
    EXPECT_EQ(
        find<juce::Component>(ParametricPlot::componentId).getScreenBounds().getTopLeft() - view->getScreenPosition(),
        juce::Point<int>(292, 137));
}

// What a screen reader finds on the editor face: every control a user can
// act on has a name, and every knob and band handle says its value.
void collectControls(juce::AccessibilityHandler& handler, std::vector<juce::AccessibilityHandler*>& controls)
{
    static const std::set<juce::AccessibilityRole> actedOn { juce::AccessibilityRole::button,
        juce::AccessibilityRole::toggleButton, juce::AccessibilityRole::radioButton, juce::AccessibilityRole::slider,
        juce::AccessibilityRole::comboBox, juce::AccessibilityRole::editableText };
    if (!handler.getComponent().isShowing())
        return;
    if (actedOn.count(handler.getRole()) != 0)
        controls.push_back(&handler);
    for (juce::AccessibilityHandler* child : handler.getChildren())
        collectControls(*child, controls);
}

// Every control a screen reader finds where the view shows it now has a
// name, and every slider says its value.
void expectEveryShownControlNamed(juce::Component& view)
{
    std::vector<juce::AccessibilityHandler*> controls;
    ASSERT_NE(view.getAccessibilityHandler(), nullptr);
    collectControls(*view.getAccessibilityHandler(), controls);
    ASSERT_FALSE(controls.empty());
    for (juce::AccessibilityHandler* control : controls) {
        const juce::Component& component = control->getComponent();
        EXPECT_TRUE(control->getTitle().trim().isNotEmpty()) << component.getComponentID() << " has no name";
        if (control->getRole() != juce::AccessibilityRole::slider)
            continue;
        ASSERT_NE(control->getValueInterface(), nullptr) << component.getComponentID();
        EXPECT_TRUE(control->getValueInterface()->getCurrentValueAsString().containsAnyOf("0123456789"))
            << component.getComponentID() << " says " << control->getValueInterface()->getCurrentValueAsString();
    }
}

TEST_F(EditorViewTest, AScreenReaderFindsEveryControlByNameAndEveryKnobWithItsValue)
{
    expectEveryShownControlNamed(*view);

    // A band handle: its band and where it stands, in units.
    juce::AccessibilityHandler* handle = find<juce::Component>(ParametricPlot::handleId(0)).getAccessibilityHandler();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->getTitle(), "Band 1");
    ASSERT_NE(handle->getValueInterface(), nullptr);
    EXPECT_TRUE(handle->getValueInterface()->getCurrentValueAsString().contains("Hz"))
        << handle->getValueInterface()->getCurrentValueAsString();
}

TEST_F(EditorViewTest, AScreenReaderFindsEveryControlOfTheConfigurationPanelsByName)
{
    click(EditorView::globalConfigButtonId);
    expectEveryShownControlNamed(*view);
    click(GlobalConfigPanel::pageButtonId(2));
    expectEveryShownControlNamed(*view);
    pointer->click(
        descendant<juce::Component>(find<juce::Component>(EditorView::globalPanelId), ConfigPanelActions::cancelId));

    click(EditorView::midiConfigButtonId);
    expectEveryShownControlNamed(*view);
}

// The pedal gives this program no choices for six of the global settings:
// their boxes are shown disabled and say why, rather than opening empty.
TEST_F(EditorViewTest, GlobalSettingsWithoutChoicesAreDisabledAndSayWhy)
{
    click(EditorView::globalConfigButtonId);
    for (int section = 0; section < globalConfigTexts::sectionCount; ++section) {
        auto& box = find<juce::ComboBox>(GlobalConfigPanel::sectionId(section));
        EXPECT_EQ(box.isEnabled(), box.getNumItems() > 0) << box.getTitle();
        EXPECT_EQ(box.getTooltip() == ConfigPanelActions::unavailableTooltip, box.getNumItems() == 0) << box.getTitle();
    }
}

// Tab walks the preset list's page in view, then on through the face: the
// presets scrolled out of view take no stops.
TEST_F(EditorViewTest, TabWalksOnlyThePresetsInView)
{
    const auto presetsInFocusOrder = [this] {
        std::vector<juce::String> presets;
        for (juce::Component* stop : view->createKeyboardFocusTraverser()->getAllComponents(view.get()))
            if (stop->getComponentID().startsWith("presetNumber"))
                presets.push_back(stop->getComponentID().fromFirstOccurrenceOf("presetNumber", false, false));
        return presets;
    };
    EXPECT_EQ(presetsInFocusOrder(), (std::vector<juce::String> { "0", "1", "2", "3", "4", "5", "6", "7" }));

    click("pageDown");
    EXPECT_EQ(presetsInFocusOrder(), (std::vector<juce::String> { "8", "9", "10", "11", "12", "13", "14", "15" }));
}

TEST_F(EditorViewTest, ClickingAPresetNumberShowsItsRecordInTheEditors)
{
    click(PresetListPanel::numberButtonId(3));

    EXPECT_EQ(record(), factoryPreset(3));
    EXPECT_EQ(find<juce::ComboBox>(EqModeSelector::modeBoxId).getSelectedItemIndex(),
        static_cast<int>(factoryPreset(3).eqMode()));
}

TEST_F(EditorViewTest, WriteStoresTheEditedRecordInTheSelectedPreset)
{
    const int preset = parametricPreset();
    ASSERT_LT(preset, 7);
    click(PresetListPanel::numberButtonId(preset));
    dragBand2Handle();
    ASSERT_NE(record(), factoryPreset(preset));

    click(SaveSwapPanel::writeButtonId);

    EXPECT_EQ(PresetRecord(simulator.memorySnapshot().presetBlock(static_cast<std::size_t>(preset)).data()), record());
}

// Read a preset, drag a handle, pick a swap source and destination without
// "Execute", press "Write": the edits go to the edited preset, as the save
// button says, and the swap's presets stay as they were.
TEST_F(EditorViewTest, SwapPicksLeaveWriteOnTheEditedPresetAsItsButtonSays)
{
    const int edited = parametricPreset();
    click(PresetListPanel::numberButtonId(edited));
    dragBand2Handle();
    pick(SaveSwapPanel::sourceButtonId, 10);
    pick(SaveSwapPanel::swapDestinationButtonId, 11);

    EXPECT_EQ(
        buttonText(SaveSwapPanel::destinationButtonId), "P" + std::to_string(edited + 1) + " " + titleOnPedal(edited));
    click(SaveSwapPanel::writeButtonId);

    EXPECT_EQ(onPedal(edited), record());
    EXPECT_EQ(onPedal(11), factoryPreset(11));
    EXPECT_EQ(shownQuestionBox(QuestionBox::componentId), nullptr);
}

// "Write" towards another preset, by click or by Return on the focused
// button, asks first naming both; only "Write" in the box writes.
TEST_F(EditorViewTest, WriteOverAnotherPresetAsksNamingBothFirst)
{
    const int edited = parametricPreset();
    click(PresetListPanel::numberButtonId(edited));
    dragBand2Handle();
    pick(SaveSwapPanel::destinationButtonId, 11);
    ASSERT_EQ(buttonText(SaveSwapPanel::destinationButtonId), "P12 " + titleOnPedal(11));

    click(SaveSwapPanel::writeButtonId);
    juce::AlertWindow* question = shownQuestionBox(QuestionBox::componentId);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(questionText(*question),
        "Write the edited '" + titleOnPedal(edited) + "' over preset 12 '" + titleOnPedal(11) + "'?");
    answerQuestion(*question, QuestionBox::answerId(EditorWiring::cancelAnswer));
    EXPECT_EQ(onPedal(11), factoryPreset(11));

    find<juce::Button>(SaveSwapPanel::writeButtonId).grabKeyboardFocus();
    pointer->type(juce::KeyPress(juce::KeyPress::returnKey));
    // The button pressed with Return clicks itself through the message loop.
    ASSERT_TRUE(pumpUntil([&question] { return (question = shownQuestionBox(QuestionBox::componentId)) != nullptr; }));
    answerQuestion(*question, QuestionBox::answerId(EditorWiring::writeAnswer));

    EXPECT_EQ(onPedal(11), record());
    EXPECT_EQ(onPedal(edited), factoryPreset(edited));
}

// Edits are marked on their row; another row asks first, and Cancel keeps
// them, Discard lets them go; undoing back to the pedal's record needs no
// question.
TEST_F(EditorViewTest, AnotherPresetWaitsForWriteDiscardOrCancelWhileEditsAreUnsaved)
{
    const int edited = parametricPreset();
    click(PresetListPanel::numberButtonId(edited));
    dragBand2Handle();
    const PresetRecord dragged = record();
    EXPECT_EQ(buttonText(PresetListPanel::numberButtonId(edited)), std::to_string(edited + 1) + "*");

    click(PresetListPanel::numberButtonId(edited + 1));
    juce::AlertWindow* question = shownQuestionBox(QuestionBox::componentId);
    ASSERT_NE(question, nullptr);
    answerQuestion(*question, QuestionBox::answerId(EditorWiring::cancelAnswer));
    EXPECT_EQ(record(), dragged);
    EXPECT_EQ(view->wiring().hasUnsavedEdits(), true);
    EXPECT_TRUE(find<juce::Button>(PresetListPanel::numberButtonId(edited)).getToggleState());
    EXPECT_FALSE(find<juce::Button>(PresetListPanel::numberButtonId(edited + 1)).getToggleState());

    click(PresetListPanel::numberButtonId(edited + 1));
    question = shownQuestionBox(QuestionBox::componentId);
    ASSERT_NE(question, nullptr);
    answerQuestion(*question, QuestionBox::answerId(EditorWiring::discardAnswer));
    EXPECT_EQ(record(), factoryPreset(edited + 1));
    EXPECT_EQ(onPedal(edited), factoryPreset(edited));

    dragBand2Handle();
    pointer->type(juce::KeyPress('z', juce::ModifierKeys::ctrlModifier, 0));
    EXPECT_EQ(buttonText(PresetListPanel::numberButtonId(edited + 1)), std::to_string(edited + 2));
    click(PresetListPanel::numberButtonId(edited));
    EXPECT_EQ(shownQuestionBox(QuestionBox::componentId), nullptr);
    EXPECT_EQ(record(), factoryPreset(edited));
}

TEST_F(EditorViewTest, CtrlSWritesTheEditsIntoTheEditedPresetWithoutAQuestion)
{
    const int edited = parametricPreset();
    click(PresetListPanel::numberButtonId(edited));
    dragBand2Handle();
    pick(SaveSwapPanel::destinationButtonId, 11);

    pointer->type(juce::KeyPress('s', juce::ModifierKeys::commandModifier, 0));

    EXPECT_EQ(onPedal(edited), record());
    EXPECT_EQ(onPedal(11), factoryPreset(11));
    EXPECT_EQ(shownQuestionBox(QuestionBox::componentId), nullptr);
    EXPECT_EQ(buttonText(PresetListPanel::numberButtonId(edited)), std::to_string(edited + 1));
}

// Tab moves the keyboard focus where the user sees it: the control that has
// it is drawn with the theme's outline just outside it.
TEST_F(EditorViewTest, TabMovesAFocusOutlineThePictureShows)
{
    // The window the earlier tests left behind may hold the display's focus
    // a while, and its loss may reach this window late: ask again until the
    // destination button has held the focus for three turns of the window.
    auto& destination = find<juce::Component>(SaveSwapPanel::destinationButtonId);
    int heldTurns = 0;
    ASSERT_TRUE(pumpUntil([&] {
        pumpPostedMessages();
        if (destination.hasKeyboardFocus(false))
            return ++heldTurns >= 3;
        heldTurns = 0;
        view->getTopLevelComponent()->toFront(true);
        destination.grabKeyboardFocus();
        return false;
    })) << "the display never gave the window its focus";
    const auto focusedId = [] {
        juce::Component* focused = juce::Component::getCurrentlyFocusedComponent();
        return focused != nullptr ? focused->getComponentID() : juce::String();
    };
    pointer->type(juce::KeyPress(juce::KeyPress::tabKey));
    ASSERT_TRUE(pumpUntil([&] { return focusedId() == SaveSwapPanel::writeButtonId; }))
        << "the focus is on '" << focusedId() << "'";

    juce::Component* focused = juce::Component::getCurrentlyFocusedComponent();
    const auto bounds = view->getLocalArea(focused, focused->getLocalBounds());
    // Left of the button's middle, inside the gap the outline is drawn in,
    // as the picture shows it once the outline has followed the focus.
    const auto gapColour = [&] {
        return view->createComponentSnapshot(view->getLocalBounds())
            .getPixelAt(bounds.getX() - WindowTheme::focusOutlineGapPx + 1, bounds.getCentreY());
    };
    const juce::Colour ring(0xFFFE9C33);
    EXPECT_TRUE(pumpUntil([&] { return gapColour() == ring; })) << gapColour().toDisplayString(true);

    pointer->type(juce::KeyPress(juce::KeyPress::tabKey));
    ASSERT_TRUE(pumpUntil([&] { return focusedId() != SaveSwapPanel::writeButtonId; }));
    EXPECT_TRUE(pumpUntil([&] { return gapColour() != ring; })) << "the outline follows the focus";
}

TEST_F(EditorViewTest, LeftAndRightCannotBeChosenWhileTheChannelsAreLinked)
{
    ASSERT_TRUE(record().channelsLinked());
    auto& leftButton = find<juce::Button>(OptionsGroupB::leftChannelId);
    auto& rightButton = find<juce::Button>(OptionsGroupB::rightChannelId);

    EXPECT_FALSE(leftButton.isEnabled());
    EXPECT_FALSE(rightButton.isEnabled());
    EXPECT_TRUE(leftButton.getToggleState());
}

TEST_F(EditorViewTest, WithIndependentChannelsAndRChosenAHandleDragEditsTheRightChannelOnly)
{
    find<juce::ComboBox>(OptionsGroupB::eqChannelModeId)
        .setSelectedId(OptionsGroupB::independentItemId, juce::sendNotificationSync);
    ASSERT_FALSE(record().channelsLinked());
    click(OptionsGroupB::rightChannelId);
    ASSERT_EQ(view->editingModel().channels().editChannel(), right);
    const PresetRecord before = record();

    dragBand2Handle();

    EXPECT_NE(record().peqFrequency(right, band2), before.peqFrequency(right, band2));
    EXPECT_EQ(record().peqFrequency(left, band2), before.peqFrequency(left, band2));
    EXPECT_EQ(record().peqGain(left, band2), before.peqGain(left, band2));
}

TEST_F(EditorViewTest, AConfigurationPanelCoversTheFaceUntilCancel)
{
    bool windowControlsDisabled = false;
    view->onConfigPanelShown = [&](bool open) { windowControlsDisabled = open; };

    click(EditorView::midiConfigButtonId);

    auto& panel = find<juce::Component>(EditorView::midiPanelId);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.getBounds(), EditorLayout::configPanel);
    EXPECT_FALSE(find<juce::Component>(PresetListPanel::numberButtonId(1)).isEnabled());
    EXPECT_TRUE(windowControlsDisabled);

    pointer->click(descendant<juce::Component>(panel, ConfigPanelActions::cancelId));

    EXPECT_FALSE(panel.isVisible());
    EXPECT_TRUE(find<juce::Component>(PresetListPanel::numberButtonId(1)).isEnabled());
    EXPECT_FALSE(windowControlsDisabled);
}

// The MIDI panel's page buttons show the one page shown, whichever is clicked.
TEST_F(EditorViewTest, TheMidiPanelLightsOnlyThePageItShows)
{
    click(EditorView::midiConfigButtonId);
    auto& panel = find<juce::Component>(EditorView::midiPanelId);
    for (const int shown : { 2, 0, 5 }) {
        pointer->click(descendant<juce::Component>(panel, MidiConfigPanel::pageButtonId(shown)));
        for (int page = 0; page < 6; ++page)
            EXPECT_EQ(
                descendant<juce::Button>(panel, MidiConfigPanel::pageButtonId(page)).getToggleState(), page == shown)
                << "page " << page + 1 << " with page " << shown + 1 << " shown";
    }
}

TEST_F(EditorViewTest, APressOnTheBackgroundBringsSaveSwapBackToItsMainButtons)
{
    click(SaveSwapPanel::destinationButtonId);
    ASSERT_TRUE(find<juce::Component>(SaveSwapPanel::pageButtonId(0)).isVisible());

    const juce::Point<int> background { 200, 80 };
    pointer->drag(*view, background, background, 0);

    EXPECT_FALSE(find<juce::Component>(SaveSwapPanel::pageButtonId(0)).isVisible());
    EXPECT_TRUE(find<juce::Component>(SaveSwapPanel::writeButtonId).isVisible());
}

TEST_F(EditorViewTest, CtrlZUndoesAHandleDragAndCtrlYRedoesIt)
{
    const PresetRecord before = record();
    dragBand2Handle();
    const PresetRecord dragged = record();
    ASSERT_NE(dragged, before);

    pointer->type(juce::KeyPress('z', juce::ModifierKeys::ctrlModifier, 0));
    EXPECT_EQ(record(), before);

    pointer->type(juce::KeyPress('y', juce::ModifierKeys::ctrlModifier, 0));
    EXPECT_EQ(record(), dragged);
}

// How the user put the hand on band 2 before pressing a key.
struct BandChoice {
    const char* name;
    std::function<void(DesktopPointer&, juce::Component& handle, juce::Component& plot)> choose;
};

void PrintTo(const BandChoice& choice, std::ostream* out)
{
    *out << choice.name;
}

class KeysOnTheChosenBand : public EditorViewTest, public ::testing::WithParamInterface<BandChoice> {
protected:
    // The display gives the window its focus late after the earlier tests'
    // windows: ask until it holds it and the window has heard so (its focus
    // then stands on one of its controls), as a user's window holds it.
    void holdTheDisplaysFocus()
    {
        const auto focusArrived = [this] {
            juce::Component* focused = juce::Component::getCurrentlyFocusedComponent();
            return view->getPeer()->isFocused() && focused != nullptr && view->isParentOf(focused);
        };
        const auto deadline = juce::Time::getMillisecondCounter() + 5000;
        while (!focusArrived() && juce::Time::getMillisecondCounter() < deadline) {
            view->toFront(true);
            pumpPostedMessages();
        }
        ASSERT_TRUE(focusArrived()) << "the display never gave the window its focus";
        pumpPostedMessages();
    }
};

TEST_P(KeysOnTheChosenBand, RightMovesTheBandUnderTheHandAndNoChooser)
{
    pointer->click(find<juce::Component>(PresetListPanel::numberButtonId(parametricPreset())));
    holdTheDisplaysFocus();
    auto& handle = find<juce::Component>(ParametricPlot::handleId(band2.index()));
    GetParam().choose(*pointer, handle, find<juce::Component>(ParametricPlot::componentId));
    pumpPostedMessages();
    const PresetRecord before = record();

    pointer->type(juce::KeyPress(juce::KeyPress::rightKey));

    EXPECT_GT(record().peqFrequency(left, band2), before.peqFrequency(left, band2));
    for (const Band band : Band::all())
        EXPECT_EQ(record().bandType(left, band), before.bandType(left, band)) << "band " << band.index() + 1;
}

INSTANTIATE_TEST_SUITE_P(Hands, KeysOnTheChosenBand,
    ::testing::Values(
        BandChoice { "Click",
            [](DesktopPointer& pointer, juce::Component& handle, juce::Component&) { pointer.click(handle); } },
        BandChoice { "Drag",
            [](DesktopPointer& pointer, juce::Component& handle, juce::Component&) {
                const auto centre = handle.getLocalBounds().getCentre();
                pointer.drag(handle, centre, centre + juce::Point<int> { -20, 10 });
            } },
        BandChoice { "RightClick",
            [](DesktopPointer& pointer, juce::Component& handle, juce::Component&) {
                pointer.click(handle, juce::ModifierKeys::rightButtonModifier);
                pumpPostedMessages();
                juce::PopupMenu::dismissAllActiveMenus();
            } },
        BandChoice { "ClickOnThePlot",
            [](DesktopPointer& pointer, juce::Component&, juce::Component& plot) {
                pointer.drag(plot, { 30, 20 }, { 30, 20 }, 0);
            } }),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(EditorViewTest, AMasterVolumeDragIsAcknowledgedOnceInTheStatusLog)
{
    reporter.lines.clear();
    auto& slider = find<juce::Component>(MasterVol::sliderId);
    const auto centre = slider.getLocalBounds().getCentre();

    pointer->drag(slider, centre, centre.translated(0, -30));

    ASSERT_EQ(reporter.lines.size(), 1u);
    EXPECT_NE(reporter.lines[0].find("Parameter change OK."), std::string::npos);
}

TEST_F(EditorViewTest, ALocalPresetKeptWithPlusComesBackIntoTheEditorsWithoutAWrite)
{
    const PresetRecord kept = record();
    click(LocalPresetPanel::addButtonId);
    juce::AlertWindow* nameBox = shownQuestionBox(LocalPresetPanel::nameBoxId);
    ASSERT_NE(nameBox, nullptr);
    answerQuestion(*nameBox, LocalPresetPanel::nameOkId);
    auto& localPresetBox = find<juce::ComboBox>(LocalPresetPanel::comboBoxId);
    ASSERT_EQ(localPresetBox.getNumItems(), 1);
    view->editingModel().pages().chooseEqMode(1);
    ASSERT_NE(record(), kept);
    const PedalMemory pedalBefore = simulator.memorySnapshot();
    // "+" shows the kept preset chosen; the user chooses it again from none.
    localPresetBox.setSelectedId(0, juce::dontSendNotification);

    localPresetBox.setSelectedItemIndex(0, juce::sendNotificationSync);
    juce::AlertWindow* question = shownQuestionBox(QuestionBox::componentId);
    ASSERT_NE(question, nullptr);
    answerQuestion(*question, QuestionBox::answerId(EditorWiring::discardAnswer));

    EXPECT_EQ(record(), kept);
    EXPECT_EQ(simulator.memorySnapshot().presetBlock(0), pedalBefore.presetBlock(0));
}

// Click band 2's handle, turn the gain knob: the undo button names the step
// and takes it back; the redo button then names it too.
TEST_F(EditorViewTest, TheUndoAndRedoButtonsNameTheStepAndTakeIt)
{
    click(PresetListPanel::numberButtonId(parametricPreset()));
    auto& undo = find<juce::Button>(UndoButtons::undoButtonId);
    auto& redo = find<juce::Button>(UndoButtons::redoButtonId);
    EXPECT_FALSE(undo.isEnabled());
    const PresetRecord before = record();
    pointer->click(find<juce::Component>(ParametricPlot::handleId(band2.index())));
    auto& gainKnob = find<juce::Component>(BandKnobs::knobId(0));
    const auto centre = gainKnob.getLocalBounds().getCentre();
    pointer->drag(gainKnob, centre, centre.translated(0, -30));
    ASSERT_NE(record().peqGain(left, band2), before.peqGain(left, band2));

    EXPECT_EQ(undo.getTooltip(), "Undo: band 2 gain (Ctrl+Z)");
    pointer->click(undo);

    EXPECT_EQ(record(), before);
    EXPECT_FALSE(undo.isEnabled());
    EXPECT_EQ(redo.getTooltip(), "Redo: band 2 gain (Ctrl+Y)");
}

// Read a preset and drag band 2: the compare button shows the preset as the
// pedal stores it in the curve, the handle and the knobs; "C" brings the
// edits back, nothing lost. With no edits, or once they are written, there
// is nothing to compare and the button says so.
TEST_F(EditorViewTest, TheCompareButtonShowsTheStoredPresetAndTheKeyBringsTheEditsBack)
{
    const int preset = parametricPreset();
    click(PresetListPanel::numberButtonId(preset));
    auto& compare = find<juce::Button>(StoredCompareButton::componentId);
    EXPECT_FALSE(compare.isEnabled());
    EXPECT_EQ(compare.getTooltip(), "Nothing to compare: the edits are what the pedal stores");

    dragBand2Handle();
    const PresetRecord edits = record();
    ASSERT_NE(edits, onPedal(preset));
    auto& handle = find<juce::Component>(ParametricPlot::handleId(band2.index()));
    auto& gainKnob = find<juce::Slider>(BandKnobs::knobId(0));
    const juce::Point<int> editedHandleAt = handle.getPosition();
    ASSERT_TRUE(compare.isEnabled());

    pointer->click(compare);
    EXPECT_EQ(record(), onPedal(preset));
    EXPECT_TRUE(compare.getToggleState());
    EXPECT_EQ(gainKnob.getValue(), onPedal(preset).peqGain(left, band2));
    EXPECT_NE(handle.getPosition(), editedHandleAt);

    pointer->type(juce::KeyPress('c', juce::ModifierKeys(), 'c'));
    EXPECT_EQ(record(), edits);
    EXPECT_FALSE(compare.getToggleState());
    EXPECT_EQ(gainKnob.getValue(), edits.peqGain(left, band2));
    // Where the edited values place it; the drag's own pixel may round by one.
    EXPECT_LE(handle.getPosition().getDistanceFrom(editedHandleAt), 1);

    // Written while the stored preset is shown: the edits go to the pedal.
    pointer->click(compare);
    click(SaveSwapPanel::writeButtonId);
    EXPECT_EQ(onPedal(preset), edits);
    EXPECT_EQ(record(), edits);
    EXPECT_FALSE(compare.isEnabled());
}

// The wheel over the list turns its pages; after a swap the list shows
// where the source went, after a write the preset that holds the edits.
TEST_F(EditorViewTest, TheListFollowsTheWheelAndShowsWhereASwapOrAWriteWent)
{
    // The page in view: the one whose presets Tab visits.
    const auto pageShown = [this] {
        for (int preset = 0; preset < PresetListModel::presetCount; ++preset)
            if (find<juce::Component>(PresetListPanel::numberButtonId(preset)).getWantsKeyboardFocus())
                return PresetListModel::pageOf(preset);
        return -1;
    };
    auto& firstRow = find<juce::Component>(PresetListPanel::titleLabelId(0));
    pointer->wheel(firstRow, firstRow.getLocalBounds().getCentre(), -2);
    EXPECT_EQ(pageShown(), 2);
    pointer->wheel(find<juce::Component>(PresetListPanel::titleLabelId(16)), { 10, 10 }, 1);
    EXPECT_EQ(pageShown(), 1);

    pick(SaveSwapPanel::sourceButtonId, 3);
    pick(SaveSwapPanel::swapDestinationButtonId, 42);
    click(SaveSwapPanel::executeButtonId);
    pumpPostedMessages();
    EXPECT_EQ(onPedal(42), factoryPreset(3));
    EXPECT_EQ(pageShown(), PresetListModel::pageOf(42));

    dragBand2Handle();
    click(SaveSwapPanel::writeButtonId);
    EXPECT_EQ(onPedal(0), record());
    EXPECT_EQ(pageShown(), 0);
}

// Keep preset 1 on the computer with "+", read another preset, choose the
// kept one and write: the preset takes the kept title with the tone.
TEST_F(EditorViewTest, ALocalPresetWrittenIntoAnotherPresetBringsItsTitle)
{
    const std::string keptTitle = titleOnPedal(0);
    const PresetRecord kept = record();
    click(LocalPresetPanel::addButtonId);
    juce::AlertWindow* nameBox = shownQuestionBox(LocalPresetPanel::nameBoxId);
    ASSERT_NE(nameBox, nullptr);
    answerQuestion(*nameBox, LocalPresetPanel::nameOkId);
    const int other = 5;
    click(PresetListPanel::numberButtonId(other));
    ASSERT_NE(titleOnPedal(other), keptTitle);
    auto& localPresetBox = find<juce::ComboBox>(LocalPresetPanel::comboBoxId);
    localPresetBox.setSelectedId(0, juce::dontSendNotification);

    localPresetBox.setSelectedItemIndex(0, juce::sendNotificationSync);
    pumpPostedMessages();
    EXPECT_TRUE(view->wiring().hasUnsavedEdits()) << "the kept title waits to be written, as a typed one does";
    click(SaveSwapPanel::writeButtonId);

    EXPECT_EQ(onPedal(other), kept);
    EXPECT_EQ(titleOnPedal(other), keptTitle);
}

} // namespace
} // namespace calyra::test
