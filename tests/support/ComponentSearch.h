#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <stdexcept>

namespace calyra::test {

// The component with `id` anywhere below `root` (depth first), or null.
inline juce::Component* findDescendantWithID(juce::Component& root, const juce::String& id)
{
    for (juce::Component* child : root.getChildren()) {
        if (child->getComponentID() == id)
            return child;
        if (juce::Component* found = findDescendantWithID(*child, id))
            return found;
    }
    return nullptr;
}

// As findDescendantWithID, as the type the test expects; throws (and so fails
// the test) when the component is missing or of another type.
template <typename ComponentType> ComponentType& descendant(juce::Component& root, const juce::String& id)
{
    auto* found = dynamic_cast<ComponentType*>(findDescendantWithID(root, id));
    if (found == nullptr)
        throw std::runtime_error(("no component " + id).toStdString());
    return *found;
}

} // namespace calyra::test
