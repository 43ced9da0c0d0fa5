#pragma once

#include "presets/PresetListModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace calyra {

// The list of the pedal's 64 presets, eight to a page: a program-change
// label, a number button, an editable title and a bypass button per row. It
// shows its PresetListModel and hands clicks and edits to it; the model's
// read callback, installed by the owner, reads a preset from the pedal.
class PresetListPanel : public juce::Component {
public:
    // A title label that remembers whether its edits reach the current title:
    // the selected row's do.
    class Input : public juce::Label {
    public:
        ~Input() override = default;
        bool editArmed = false;
        // The field refused a key: why, in the title rule's words.
        std::function<void(const std::string& reason)> onTitleRefused;

    protected:
        // The field refuses a key that would make a title the pedal cannot
        // keep whole (PresetListModel::acceptsTitleText).
        juce::TextEditor* createEditorComponent() override;
    };

    static constexpr int contentWidthPx = 250;
    static constexpr int contentHeightPx = 2134;
    static constexpr int rowHeightPx = 28;
    // One page of eight rows, with the gap that parts it from the next.
    static constexpr int pageHeightPx = 270;
    static constexpr const char* bypassTooltip
        = "Bypass per preset is not available yet: the preset record's bypass setting is not known to this program";

    // Component ids, for the owner and tests: "presetNumber0".."presetNumber63",
    // "presetTitle0".., "presetBypass0".., "pageUp", "pageDown", "pageSelector",
    // "pageButton0".."pageButton7".
    static juce::String numberButtonId(int preset) { return "presetNumber" + juce::String(preset); }
    static juce::String titleLabelId(int preset) { return "presetTitle" + juce::String(preset); }
    static juce::String bypassButtonId(int preset) { return "presetBypass" + juce::String(preset); }
    static juce::String pageButtonId(int page) { return "pageButton" + juce::String(page); }

    PresetListPanel();
    ~PresetListPanel() override;

    PresetListModel& model() { return list; }

    int selectedIndex() const { return list.selectedIndex(); }
    const TitleBytes& currentTitle() const { return list.currentTitle(); }
    // Shows the model as it is now: texts, highlight, page, unsaved marks.
    void refresh();

    // A title typed into the selected row became the current title.
    std::function<void()> onTitleTyped;
    // A status-log message, without its time stamp.
    std::function<void(const std::string&)> onLogLine;

    static constexpr const char* pendingTitleTooltip = "Typed here, not on the pedal yet: \"Write\" sends it";

    void paint(juce::Graphics& g) override;
    void resized() override;
    // The wheel over the list turns its pages.
    void mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel) override;

private:
    struct Row {
        juce::Label programChange;
        juce::TextButton number;
        Input title;
        juce::TextButton bypass;
    };

    void buildRow(int preset);
    void numberClicked(int preset);
    void showPageSelector(bool show);
    void styleTitle(int preset, bool selected);
    void beginTitleEdit(int preset);

    PresetListModel list;
    juce::Component content;
    juce::Viewport viewport;
    std::array<std::unique_ptr<Row>, PresetListModel::presetCount> rows;
    juce::TextButton pageUp { "<" };
    juce::TextButton pageDown { ">" };
    juce::TextButton pageSelector;
    std::array<juce::TextButton, PresetListModel::pageCount> pageButtons;
};

} // namespace calyra
