/*
 * Links a row of combo boxes to the model's band types in both directions. A user's choice runs
 * through onChange to chooseBandType; a model change comes back through the subscription to
 * showBandTypes, which selects items without notification so that it does not set off onChange
 * again. The numbered circles are not components: paint draws them from the model's state, at
 * places derived from the boxes' bounds.
 */
#include "editing/ui/BandTypeBoxes.h"

#include "editing/ui/BandTypeBox.h"

#include "theme/IconGlyphs.h"
#include "theme/TypefaceTable.h"

namespace calyra {

namespace {

// The items by index: 0 switches the band off, 1..5 are band types 0..4.
constexpr std::array<juce::juce_wchar, 6> itemGlyphs { iconGlyphs::bandOff, iconGlyphs::highPass, iconGlyphs::lowShelf,
    iconGlyphs::peak, iconGlyphs::highShelf, iconGlyphs::lowPass };

constexpr float ringWidth = 2.0f;
constexpr float numberHeight = 13.0f;
constexpr int circleLeadPx = 31;
constexpr float circleRiseOfHeight = 0.3f;

constexpr EditChanges::Changes bandChanges = EditChanges::controlsChanged | EditChanges::recordChanged;

} // namespace

BandTypeBoxes::BandTypeBoxes(EditingModel& editingModel)
    : model(editingModel)
    , subscription(editingModel, [this](EditChanges::Changes changes) {
        if ((changes & bandChanges) != 0)
            showBandTypes();
    })
{
    setComponentID(componentId);
    setLookAndFeel(&symbolLook);
    for (unsigned band = 0; band < boxes.size(); ++band) {
        auto box = std::make_unique<BandTypeBox>(bandTypeBoxId(band));
        box->setComponentID(bandTypeBoxId(band));
        box->setTooltip(
            "Band " + juce::String(band + 1) + "'s filter: off, high-pass, low shelf, peak, high shelf or low-pass");
        // Item IDs are the index plus 1, because JUCE keeps ID 0 for "nothing selected".
        for (std::size_t item = 0; item < itemGlyphs.size(); ++item)
            box->addItem(iconText(itemGlyphs[item]), static_cast<int>(item) + 1);
        box->onChange = [this, band] {
            const int item = boxes[band]->getSelectedItemIndex();
            // The index is -1 while nothing is selected. Comparing with the model keeps a choice
            // it already holds from being sent as a new edit.
            if (item >= 0 && item != model.bands().bandTypeItem(band))
                model.bands().chooseBandType(band, item);
            repaint();
        };
        addAndMakeVisible(*box);
        boxes[band] = std::move(box);
    }
    // Has to follow the loop, since it dereferences all the boxes.
    showBandTypes();
}

BandTypeBoxes::~BandTypeBoxes()
{
    // symbolLook is a member and is destroyed before the Component base, so the component must let
    // go of it first.
    setLookAndFeel(nullptr);
}

juce::String BandTypeBoxes::bandTypeBoxId(unsigned bandIndex)
{
    return "bandType" + juce::String(bandIndex + 1);
}

void BandTypeBoxes::showBandTypes()
{
    for (unsigned band = 0; band < boxes.size(); ++band) {
        const int item = model.bands().bandTypeItem(band);
        // A negative item has no entry in the list; ID 0 leaves the box without a selection.
        if (item < 0)
            boxes[band]->setSelectedId(0, juce::dontSendNotification);
        else
            boxes[band]->setSelectedItemIndex(item, juce::dontSendNotification);
    }
    repaint();
}

void BandTypeBoxes::resized()
{
    // With a width of 500 and five boxes a slot is 100 pixels, so the second box starts at 144 and
    // is 56 wide. Pixels left over by the integer division stay empty at the right.
    const int slot = getWidth() / static_cast<int>(boxes.size());
    for (unsigned band = 0; band < boxes.size(); ++band)
        boxes[band]->setBounds(boxIndent + static_cast<int>(band) * slot, 0, slot - boxIndent, getHeight());
}

juce::Rectangle<int> BandTypeBoxes::circleArea(unsigned bandIndex) const
{
    const int height = getHeight();
    // At a height of 28 the rise is 8.4, cut to 8, so the circle's top is at 14 - 8 = 6.
    const int top = height / 2 - static_cast<int>(circleRiseOfHeight * static_cast<float>(height));
    return { boxes[bandIndex]->getX() - circleLeadPx, top, circleSize, circleSize };
}

void BandTypeBoxes::paint(juce::Graphics& g)
{
    g.setFont(fontForWeight(boldWeight, numberHeight));
    for (unsigned band = 0; band < boxes.size(); ++band) {
        const auto circle = circleArea(band);
        const bool on = model.bands().bandTypeItem(band) != ParametricBands::bandTypeOffItem;
        g.setColour(juce::Colour(circleArgb));
        if (on) {
            g.fillEllipse(circle.toFloat());
            g.setColour(juce::Colours::white);
        } else {
            // The outline is drawn centred on its path; shrinking by half its width keeps it
            // inside the circle's area.
            g.drawEllipse(circle.toFloat().reduced(ringWidth / 2), ringWidth);
        }
        g.drawText(juce::String(band + 1), circle, juce::Justification::centred, false);
    }
}

} // namespace calyra
