/*
 * Shows the preset panels in a window on the desktop, operates them with pointer and key input,
 * and checks what they display and what they report through their callbacks. A test finds
 * components by id, clicks them, then looks at their state or at values its callbacks collected.
 * PedalReads takes the pedal's place for reading presets, and a scratch folder holds the files of
 * the local library. Callbacks have to be set before the action that triggers them, and
 * message-driven changes are waited for by running the message loop.
 */
#include "presets/ui/LocalPresetPanel.h"
#include "presets/ui/PresetListPanel.h"
#include "presets/ui/PrototypeChooser.h"
#include "presets/ui/SaveSwapPanel.h"
#include "tests/support/ComponentSearch.h"
#include "tests/support/DesktopPointer.h"
#include "tests/support/KeyboardFocusWait.h"
#include "tests/support/MessageLoop.h"
#include "tests/support/QuestionBoxes.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SystemKeyboard.h"
#include "theme/WindowTheme.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace calyra::test {
namespace {

// The preset panels where the main window puts them, in a window of their
// own on the desktop. A press on the window's background brings save/swap
// back to its main buttons, as the main window's does.
class PresetPanelsWindow : public juce::Component {
public:
    PresetPanelsWindow()
    {
        // Child components without a look-and-feel of their own take this one from the window.
        setLookAndFeel(&theme);
        addAndMakeVisible(list);
        addAndMakeVisible(saveSwap);
        addAndMakeVisible(local);
        addAndMakeVisible(prototypes);
        // Changing the size calls resized(), so the panels have their places before the window is
        // shown.
        setSize(900, 720);
        addToDesktop(0);
        setVisible(true);
        // EXPECT rather than ASSERT, because ASSERT returns from the function and cannot be used
        // in a constructor. The failure is recorded and the test goes on.
        EXPECT_TRUE(test::bringToFrontWithFocus(*this)) << "the window never took the keyboard focus";
    }
    // The theme is a member and is destroyed before the Component base, so the window must let go
    // of it first.
    ~PresetPanelsWindow() override { setLookAndFeel(nullptr); }

    void resized() override
    {
        // The left column is stacked from the top: the list ends at 99 + 332 = 431, save/swap runs
        // from 441 to 613 and the local presets from 623 to 697, inside the height of 720. Tests
        // that press on the background rely on the area to the right staying empty.
        list.setBounds(12, 99, 270, 332);
        saveSwap.setBounds(12, list.getBottom() + 10, list.getWidth(), 172);
        local.setBounds(12, saveSwap.getBottom() + 10, list.getWidth(), 74);
        prototypes.setBounds(list.getRight() + 10, 99, 542, 28);
    }
    // Presses on a panel go to that panel, so this is reached by the free area of the window.
    void mouseDown(const juce::MouseEvent&) override { saveSwap.showMainButtons(); }

    template <typename ComponentType> ComponentType& find(const juce::String& id)
    {
        return descendant<ComponentType>(*this, id);
    }
    void click(const juce::String& id) { pointer.click(find<juce::Component>(id)); }

    // Declared before the panels, so it is destroyed after them; they use it until their end.
    WindowTheme theme;
    PresetListPanel list;
    SaveSwapPanel saveSwap;
    LocalPresetPanel local;
    PrototypeChooser prototypes;
    DesktopPointer pointer { *this };
};

// Reads every preset with the title "Preset N", except those in `failing`.
struct PedalReads {
    // Indexes from 0 in the order asked for, failed reads included.
    std::vector<int> reads;
    // Fill this before the click that should fail; it is looked up at the moment of the read.
    std::vector<int> failing;

    // The returned function keeps a pointer to this object, so it must not be called once the
    // object is gone.
    PresetListModel::ReadPreset reader()
    {
        return [this](int preset) -> std::optional<OnePresetImage> {
            reads.push_back(preset);
            if (std::find(failing.begin(), failing.end(), preset) != failing.end())
                return std::nullopt;
            // All bytes but the title are zero, which is enough for tests that look at nothing
            // else in the image.
            OnePresetImage image {};
            const TitleBytes title = PresetTitleText::fromText("Preset " + std::to_string(preset + 1));
            std::copy(title.begin(), title.end(), image.begin() + PresetImageLayout::onePresetTitleOffset);
            return image;
        };
    }
};

// The row's highlight is visible to a test through the background colour of its title label.
juce::Colour titleBackground(PresetPanelsWindow& window, int preset)
{
    return window.find<juce::Label>(PresetListPanel::titleLabelId(preset)).findColour(juce::Label::backgroundColourId);
}

// Title background of the selected row, compared exactly, so a change of this colour in the theme
// has to be repeated here.
const juce::Colour selectedBackground { 0xfffe992c };

TEST(PresetPanels, ANumberButtonReadsItsPresetOnceAndTheSelectedOneReadsNothing)
{
    PresetPanelsWindow window;
    PedalReads pedal;
    window.list.model().setReadPreset(pedal.reader());

    window.click(PresetListPanel::numberButtonId(4));
    // The second click finds preset 4 already selected, so the list of reads stays at one entry.
    window.click(PresetListPanel::numberButtonId(4));

    EXPECT_EQ(pedal.reads, std::vector<int>({ 4 }));
    EXPECT_EQ(window.list.selectedIndex(), 4);
    EXPECT_EQ(titleBackground(window, 4), selectedBackground);
    EXPECT_NE(titleBackground(window, 0), selectedBackground);
    EXPECT_TRUE(window.find<juce::Button>(PresetListPanel::numberButtonId(4)).getToggleState());
    // The label shows one leading space and then the title padded to 14 characters: "Preset 5" has
    // 8 and is followed by 6 spaces.
    EXPECT_EQ(window.find<juce::Label>(PresetListPanel::titleLabelId(4)).getText(), " Preset 5      ");
}

TEST(PresetPanels, AFailedReadLeavesTheHighlightOnThePresetTheEditorsHold)
{
    PresetPanelsWindow window;
    PedalReads pedal;
    pedal.failing = { 6 };
    window.list.model().setReadPreset(pedal.reader());

    window.click(PresetListPanel::numberButtonId(6));

    // The list starts on index 0, and a read that gave nothing must leave it there: highlight,
    // button state and selected index all have to agree.
    EXPECT_EQ(window.list.selectedIndex(), 0);
    EXPECT_EQ(titleBackground(window, 0), selectedBackground);
    EXPECT_NE(titleBackground(window, 6), selectedBackground);
    EXPECT_FALSE(window.find<juce::Button>(PresetListPanel::numberButtonId(6)).getToggleState());
}

TEST(PresetPanels, ATitleTypedIntoTheSelectedRowBecomesTheCurrentTitle)
{
    PresetPanelsWindow window;
    auto& title = window.find<juce::Label>(PresetListPanel::titleLabelId(0));

    // Two clicks on the title of the selected row open its editor. The assertion after them ends
    // the test if it did not open, since the keys below would have no field to go to.
    window.click(PresetListPanel::titleLabelId(0));
    window.click(PresetListPanel::titleLabelId(0));
    ASSERT_TRUE(title.isBeingEdited());
    // Select all, so that the letters typed next replace the old title instead of being added to
    // it. The command modifier is Ctrl on Windows and Linux and Cmd on macOS.
    window.pointer.type(juce::KeyPress('a', juce::ModifierKeys::commandModifier, 0));
    for (const char c : std::string("Lead"))
        window.pointer.type(juce::KeyPress(c, 0, static_cast<juce::juce_wchar>(c)));
    window.pointer.type(juce::KeyPress(juce::KeyPress::returnKey));
    // The editor hands its Return key on through the message loop.
    ASSERT_TRUE(test::pumpUntil([&title] { return !title.isBeingEdited(); }));

    // The stored title is compared without its padding, whereas the label below shows it: "Lead"
    // and 10 spaces after the leading one.
    EXPECT_EQ(PresetTitleText::trimmed(window.list.currentTitle()), "Lead");
    EXPECT_EQ(title.getText(), " Lead          ");
}

// The field takes no key past what the pedal keeps whole: nothing is cut
// behind the user's back, and the status log says why it stopped.
TEST(PresetPanels, TheTitleFieldRefusesAKeyPastFourteenBytesAndSaysWhy)
{
    PresetPanelsWindow window;
    std::vector<std::string> logged;
    window.list.onLogLine = [&](const std::string& line) { logged.push_back(line); };
    auto& title = window.find<juce::Label>(PresetListPanel::titleLabelId(0));
    window.click(PresetListPanel::titleLabelId(0));
    window.click(PresetListPanel::titleLabelId(0));
    ASSERT_TRUE(title.isBeingEdited());
    window.pointer.type(juce::KeyPress('a', juce::ModifierKeys::commandModifier, 0));

    // Sixteen one-byte letters for 14 places: A to N are taken, O and P are refused one by one,
    // which makes the two log lines expected below.
    for (const char c : std::string("ABCDEFGHIJKLMNOP"))
        window.pointer.type(juce::KeyPress(c, 0, static_cast<juce::juce_wchar>(c)));

    // The editor must still be open, because the next line reads its text through this pointer.
    ASSERT_NE(title.getCurrentTextEditor(), nullptr);
    EXPECT_EQ(title.getCurrentTextEditor()->getText(), "ABCDEFGHIJKLMN");
    window.pointer.type(juce::KeyPress(juce::KeyPress::returnKey));
    ASSERT_TRUE(test::pumpUntil([&title] { return !title.isBeingEdited(); }));
    EXPECT_EQ(PresetTitleText::trimmed(window.list.currentTitle()), "ABCDEFGHIJKLMN");
    ASSERT_EQ(logged.size(), 2u) << "one line for each refused key";
    // The first refusal is for O, so the text that failed the check was the 15 letters A to O.
    // Taking the reason from PresetTitleText::check ties the log line to that function's wording.
    EXPECT_EQ(logged[0], "Title refused: " + PresetTitleText::check("ABCDEFGHIJKLMNO").context() + ".");
}

TEST(PresetPanels, APendingTitleIsSetApartUntilThePedalHoldsIt)
{
    PresetPanelsWindow window;
    auto& title = window.find<juce::Label>(PresetListPanel::titleLabelId(0));
    // Read before the change, to prove that the italic comes from the pending state and is not the
    // label's usual font.
    const bool italicBefore = title.getFont().isItalic();

    // The state is set on the model directly, without typing a title, and refresh() then brings
    // the rows up to date with it.
    window.list.model().showUnsaved(false, true);
    window.list.refresh();

    EXPECT_FALSE(italicBefore);
    EXPECT_TRUE(title.getFont().isItalic());
    EXPECT_EQ(title.getTooltip(), PresetListPanel::pendingTitleTooltip);
    EXPECT_EQ(window.find<juce::Button>(PresetListPanel::numberButtonId(0)).getButtonText(), "1*");
}

TEST(PresetPanels, APageButtonOfThePageSelectorScrollsToItsPageAndBringsTheListBack)
{
    PresetPanelsWindow window;
    auto& selector = window.find<juce::Button>("pageSelector");
    EXPECT_EQ(selector.getButtonText(), "1 - 8");

    // The selector puts the page buttons in place of the rows: the buttons become visible and the
    // scroll button "pageUp" disappears until a page is chosen.
    window.click("pageSelector");
    ASSERT_TRUE(window.find<juce::Button>(PresetListPanel::pageButtonId(7)).isVisible());
    EXPECT_FALSE(window.find<juce::Button>("pageUp").isVisible());
    window.click(PresetListPanel::pageButtonId(7));

    EXPECT_FALSE(window.find<juce::Button>(PresetListPanel::pageButtonId(7)).isVisible());
    EXPECT_TRUE(window.find<juce::Button>("pageUp").isVisible());
    EXPECT_EQ(selector.getButtonText(), "57 - 64");
    EXPECT_EQ(window.list.model().pageInView(), 7);
    // Index 63 is the last row of page 7, which covers 56 to 63, so seeing it whole shows that the
    // list scrolled to its very end.
    auto& lastRow = window.find<juce::Component>(PresetListPanel::numberButtonId(63));
    // The part of the list panel where rows are visible, in the panel's own coordinates: x from 5
    // to 270 and y from 53 to 297.
    const juce::Rectangle<int> listArea { 5, 53, 265, 244 };
    // Converts the row's bounds into the panel's coordinates through whatever components lie
    // between, so the scroll position is taken into account. Visibility flags would not do, as a
    // row scrolled out of view can still be flagged visible.
    EXPECT_TRUE(listArea.contains(window.list.getLocalArea(&lastRow, lastRow.getLocalBounds())));
}

TEST(PresetPanels, SourceAndDestinationPickedInTwoStepsEnableExecuteWhichSwapsThem)
{
    PresetPanelsWindow window;
    PedalReads pedal;
    window.list.model().setReadPreset(pedal.reader());
    std::vector<std::pair<int, int>> swaps;
    // Records the request and swaps nothing, so the test sees exactly which indexes Execute hands
    // over and in which order.
    window.saveSwap.onSwap = [&](int source, int destination) { swaps.emplace_back(source, destination); };
    auto& execute = window.find<juce::Button>(SaveSwapPanel::executeButtonId);
    EXPECT_FALSE(execute.isEnabled());

    // Source: page 7, button 7 gives index 7 * 8 + 7 = 63, shown as "P64".
    window.click(SaveSwapPanel::sourceButtonId);
    window.click(SaveSwapPanel::pageButtonId(7));
    EXPECT_EQ(window.find<juce::Button>(SaveSwapPanel::presetButtonId(7)).getButtonText(), "64");
    window.click(SaveSwapPanel::presetButtonId(7));
    // Destination: page 0, button 2 gives index 2, shown as "P3". Execute becomes enabled with
    // this second pick, and its click reports the pair { 63, 2 }.
    window.click(SaveSwapPanel::swapDestinationButtonId);
    window.click(SaveSwapPanel::pageButtonId(0));
    window.click(SaveSwapPanel::presetButtonId(2));
    ASSERT_TRUE(execute.isEnabled());
    window.click(SaveSwapPanel::executeButtonId);

    EXPECT_EQ(window.find<juce::Button>(SaveSwapPanel::sourceButtonId).getButtonText(), "P64");
    EXPECT_EQ(window.find<juce::Button>(SaveSwapPanel::swapDestinationButtonId).getButtonText(), "P3");
    EXPECT_EQ(swaps, (std::vector<std::pair<int, int>> { { 63, 2 } }));
    // Swap picks read nothing and leave the edited preset selected.
    EXPECT_TRUE(pedal.reads.empty());
    EXPECT_EQ(window.list.selectedIndex(), 0);
}

TEST(PresetPanels, APressOnTheBackgroundBringsBackTheMainButtons)
{
    PresetPanelsWindow window;
    window.click(SaveSwapPanel::destinationButtonId);
    ASSERT_TRUE(window.find<juce::Button>(SaveSwapPanel::pageButtonId(0)).isVisible());

    // A drag that ends where it starts is a press and release at one point. (600, 600) lies right
    // of the left column, which ends at x = 282, and below the prototype chooser, which ends at y
    // = 127, so the window itself gets the press.
    window.pointer.drag(window, { 600, 600 }, { 600, 600 }, 0);

    EXPECT_FALSE(window.find<juce::Button>(SaveSwapPanel::pageButtonId(0)).isVisible());
    EXPECT_TRUE(window.find<juce::Button>(SaveSwapPanel::destinationButtonId).isVisible());
    // Opening the chooser and leaving it picks nothing, so the destination is still the first
    // preset.
    EXPECT_EQ(window.find<juce::Button>(SaveSwapPanel::destinationButtonId).getButtonText(), "P1");
}

TEST(PresetPanels, PlusStoresTheEditedPresetChoosingItLoadsItAndXTakesItOffTheList)
{
    ScratchFolder folder;
    PresetPanelsWindow window;
    std::vector<std::string> logLines;
    std::vector<std::string> loaded;
    window.local.onLogLine = [&](const std::string& line) { logLines.push_back(line); };
    // Collects the names of presets handed over for loading, so an unwanted extra load would show
    // up as a second entry.
    window.local.onLocalPresetChosen = [&](const LocalPreset& preset) { loaded.push_back(preset.name); };
    // Supplies what "+" stores. Just the title is filled in; the name comes from the box, which
    // offers this title as its default.
    window.local.currentPreset = [] {
        LocalPreset preset;
        preset.title = PresetTitleText::fromText("Warm Bass");
        return std::optional<LocalPreset>(preset);
    };
    window.local.setLibrary(
        std::make_unique<LocalPresetLibrary>(folder.path() / "presets.lst", folder.path() / "stored"));
    auto& combo = window.find<juce::ComboBox>(LocalPresetPanel::comboBoxId);
    EXPECT_EQ(combo.getTextWhenNothingSelected(), "Press (+) to add presets ...");

    window.click(LocalPresetPanel::addButtonId);
    juce::AlertWindow* nameBox = shownQuestionBox(LocalPresetPanel::nameBoxId);
    ASSERT_NE(nameBox, nullptr);
    EXPECT_EQ(nameBox->getTextEditorContents(LocalPresetPanel::nameFieldName), "Warm Bass") << "the title by default";
    // Accepts the default name unchanged, so the entry is called like the title.
    answerQuestion(*nameBox, LocalPresetPanel::nameOkId);
    ASSERT_EQ(combo.getNumItems(), 1);
    EXPECT_EQ(combo.getItemText(0), "Warm Bass");
    // Clears the selection without a notification, because a combo box reports a choice only when
    // it changes and the new entry may already be selected. The next line then counts as the one
    // choice made, and its handler runs before the call returns.
    combo.setSelectedItemIndex(-1, juce::dontSendNotification);
    combo.setSelectedItemIndex(0, juce::sendNotificationSync);
    EXPECT_EQ(loaded, std::vector<std::string>({ "Warm Bass" }));

    window.click(LocalPresetPanel::removeButtonId);

    EXPECT_EQ(combo.getNumItems(), 0);
    // Removing an entry takes it off the list but leaves the stored preset file on disk.
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "stored" / "Warm Bass.vlmpreset"));
    EXPECT_EQ(logLines.back(), "Local preset \"Warm Bass\" removed from the list.");
}

// "+" twice from the same title: the second gets the name the user types;
// a local preset can be renamed, and Cancel adds nothing.
TEST(PresetPanels, PlusAsksForANameAndAaRenamesTheChosenLocalPreset)
{
    PresetPanelsWindow window;
    ScratchFolder folder;
    window.local.currentPreset = []() -> std::optional<LocalPreset> {
        LocalPreset preset;
        preset.title = PresetTitleText::fromText("Clean Sparkle");
        return preset;
    };
    window.local.setLibrary(
        std::make_unique<LocalPresetLibrary>(folder.path() / "presets.lst", folder.path() / "stored"));
    auto& combo = window.find<juce::ComboBox>(LocalPresetPanel::comboBoxId);
    // Answers the open name box with the given name. A failed assertion leaves only this lambda,
    // not the test that called it.
    const auto typeName = [&](const std::string& name) {
        juce::AlertWindow* box = shownQuestionBox(LocalPresetPanel::nameBoxId);
        ASSERT_NE(box, nullptr);
        // setText replaces the default title, so the entry gets exactly this name.
        box->getTextEditor(LocalPresetPanel::nameFieldName)->setText(name);
        answerQuestion(*box, LocalPresetPanel::nameOkId);
    };

    window.click(LocalPresetPanel::addButtonId);
    answerQuestion(*shownQuestionBox(LocalPresetPanel::nameBoxId), LocalPresetPanel::nameOkId);
    window.click(LocalPresetPanel::addButtonId);
    typeName("Sparkle Live");
    // The third box is cancelled, so the count below must stay at the two entries accepted before
    // it.
    window.click(LocalPresetPanel::addButtonId);
    answerQuestion(*shownQuestionBox(LocalPresetPanel::nameBoxId), LocalPresetPanel::nameCancelId);
    ASSERT_EQ(combo.getNumItems(), 2);
    EXPECT_EQ(combo.getItemText(0), "Clean Sparkle");
    EXPECT_EQ(combo.getItemText(1), "Sparkle Live");

    // Renaming works on the chosen entry, so one has to be selected first.
    combo.setSelectedItemIndex(0, juce::sendNotificationSync);
    window.click(LocalPresetPanel::renameButtonId);
    typeName("Studio Clean");

    EXPECT_EQ(combo.getItemText(0), "Studio Clean");
    // The renamed entry keeps both its place and its selection; "Studio Clean" would sort after
    // "Sparkle Live", so the list is not reordered by name.
    EXPECT_EQ(combo.getSelectedItemIndex(), 0);
}

// The name is typed on the keyboard as a user types it: the keys go where
// the system's keyboard focus is, which the box's field must hold.
TEST(PresetPanels, ANameTypedOnTheKeyboardArrivesInTheBoxPlusOpens)
{
    PresetPanelsWindow window;
    ScratchFolder folder;
    window.local.currentPreset = []() -> std::optional<LocalPreset> { return LocalPreset {}; };
    window.local.setLibrary(
        std::make_unique<LocalPresetLibrary>(folder.path() / "presets.lst", folder.path() / "stored"));
    SystemKeyboard keyboard;
    // Without a system keyboard the test fails here instead of passing without having typed
    // anything.
    ASSERT_TRUE(keyboard.available());

    window.click(LocalPresetPanel::addButtonId);
    juce::AlertWindow* box = shownQuestionBox(LocalPresetPanel::nameBoxId);
    ASSERT_NE(box, nullptr);
    // A user types once the box is there: a window manager places it first.
    ASSERT_TRUE(bringToFrontWithFocus(*box));
    keyboard.type("crunch");

    juce::TextEditor* field = box->getTextEditor(LocalPresetPanel::nameFieldName);
    // The keys travel through the system and arrive later as messages, so the loop lets the
    // application handle them in slices of 20 ms, for at most about two seconds.
    const auto deadline = juce::Time::getMillisecondCounter() + 2000;
    while (!field->getText().contains("crunch") && juce::Time::getMillisecondCounter() < deadline)
        juce::MessageManager::getInstance()->runDispatchLoopUntil(20);
    // The loop ends as soon as the word is contained in the text; this stricter check also rejects
    // anything left before or after it.
    EXPECT_EQ(field->getText(), "crunch");
    answerQuestion(*box, LocalPresetPanel::nameCancelId);
}

// A list far longer than the window shows fills the box once with what is
// read, and the status log hears of it in two lines.
TEST(PresetPanels, ALargeLocalPresetListFillsTheBoxWithItsFirstThousandEntriesAndTellsTwoLines)
{
    ScratchFolder folder;
    LocalPreset preset;
    preset.name = "Clean";
    const std::filesystem::path stored = folder.path() / "clean.vlmpreset";
    ASSERT_TRUE(LocalPresetFile::write(stored, preset).succeeded());
    std::string list;
    // Three entries without a file stand at the head, within the first thousand, so they are tried
    // and reported as skipped.
    for (int missing = 0; missing < 3; ++missing)
        list += (folder.path() / ("missing" + std::to_string(missing))).string() + "\n";
    // One stored file is listed 16000 times, which makes a list of 16003 entries without writing
    // as many files. The count below also shows that repeated entries are not merged.
    for (int line = 0; line < 16000; ++line)
        list += stored.string() + "\n";
    // The stream is a temporary, closed at the end of this statement, so the whole list is on disk
    // before the library opens it. Binary mode keeps the line ends as written on every system.
    std::ofstream(folder.path() / "presets.lst", std::ios::binary) << list;
    PresetPanelsWindow window;
    std::vector<std::string> logLines;
    // Set before setLibrary, which reads the list and reports while it runs; a callback set later
    // would miss both lines.
    window.local.onLogLine = [&](const std::string& line) { logLines.push_back(line); };

    window.local.setLibrary(
        std::make_unique<LocalPresetLibrary>(folder.path() / "presets.lst", folder.path() / "stored"));

    auto& combo = window.find<juce::ComboBox>(LocalPresetPanel::comboBoxId);
    // Of the first 1000 entries 3 are missing, which leaves 997.
    EXPECT_EQ(combo.getNumItems(), 997);
    // Item ids count from 1, because a combo box uses 0 for nothing selected: the last index 996
    // has id 997.
    EXPECT_EQ(combo.getItemId(996), 997);
    ASSERT_EQ(logLines.size(), 2u);
    // rfind from position 0 tests for a beginning; the rest of the line is left open because it
    // depends on the scratch folder's path.
    EXPECT_EQ(logLines[0].rfind("Local presets skipped (3): ", 0), 0u) << logLines[0];
    EXPECT_EQ(logLines[1], "Local preset list: only its first 1000 entries are read.");
}

TEST(PresetPanels, ChoosingAnEqPrototypeOnlyLogsWhatWasChosen)
{
    PresetPanelsWindow window;
    std::vector<std::string> logLines;
    window.prototypes.onLogLine = [&](const std::string& line) { logLines.push_back(line); };
    auto& combo = window.find<juce::ComboBox>(PrototypeChooser::comboBoxId);
    EXPECT_EQ(combo.getTextWhenNothingSelected(), "Choose EQ prototypes ...");
    ASSERT_EQ(combo.getNumItems(), 3);

    // Id 3 is the last of the three entries, and the synchronous notification has the log line
    // written before the check below.
    combo.setSelectedId(3, juce::sendNotificationSync);

    // Comparing the whole vector also proves that the choice produced a single line.
    EXPECT_EQ(logLines,
        std::vector<std::string>({ "EQ prototype \"Upright Bass\" chosen; its settings are in the pedal's library." }));
}

} // namespace
} // namespace calyra::test
