/*
 * Builds the test window that the editor tests look into and send input to. The constructor puts
 * the theme on first, then adds the parts, and makes the window visible last. Tests reach a part
 * through `find`, which searches the window's descendants by component id and type.
 */
#pragma once

#include "editing/EditingModel.h"
#include "editing/ui/EditorKeys.h"
#include "editing/ui/EqEditorArea.h"
#include "editing/ui/EqModeSelector.h"
#include "editing/ui/SectionButtons.h"
#include "tests/support/ComponentSearch.h"
#include "tests/support/DesktopPointer.h"
#include "tests/support/MessageLoop.h"
#include "theme/WindowTheme.h"

#include <gtest/gtest.h>

namespace calyra::test {

// The EQ editors in a window of their own on the desktop, over one editing
// model, with the editor keys installed as the program's window installs them.
class EditorWindow : public juce::Component {
public:
    static constexpr int selectorTop = 0;
    // Leaves 40 pixels at the top for the selector row, whose parts are 28 high.
    static constexpr int editorTop = 40;

    explicit EditorWindow(EditingModel& editingModel)
        : area(editingModel)
        , modeSwitcher(editingModel)
        , sections(editingModel)
        , keys(editingModel)
    {
        setLookAndFeel(&theme);
        addAndMakeVisible(modeSwitcher);
        addAndMakeVisible(sections);
        addAndMakeVisible(area);
        addKeyListener(&keys);
        // Setting the size calls `resized`, which places the three parts.
        setSize(EqEditorArea::preferredWidth, editorTop + EqEditorArea::preferredHeight);
        addToDesktop(0);
        setVisible(true);
    }

    // The key listener and the theme are members, so the window lets go of both before they are
    // destroyed.
    ~EditorWindow() override
    {
        removeKeyListener(&keys);
        setLookAndFeel(nullptr);
    }

    void resized() override
    {
        modeSwitcher.setBounds(0, selectorTop, 260, 28);
        sections.setBounds(300, selectorTop, 220, 28);
        area.setBounds(0, editorTop, EqEditorArea::preferredWidth, EqEditorArea::preferredHeight);
    }

    template <typename ComponentType> ComponentType& find(const juce::String& id)
    {
        return descendant<ComponentType>(*this, id);
    }

    // Declared first and so destroyed last, after the components that draw with it.
    WindowTheme theme;
    EqEditorArea area;
    EqModeSelector modeSwitcher;
    SectionButtons sections;
    EditorKeys keys;
};

} // namespace calyra::test
