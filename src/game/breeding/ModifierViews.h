#pragma once

#include <vector>

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "game/model/cats/CatData.h"

class CanvasGroup;
class ItemComposite;
class VOSKButton;

namespace BreedingModifiers {

/// The modifiers that can do nothing for this pair: those that pass on one parent's gene of a type that both parents
/// show alike.
std::vector<int> InvalidForPair(const CatData& mother, const CatData& father);

}  // namespace BreedingModifiers

/// One modifier of the modifier popup's list, dimmed while the player has none.
class ModifierListingUI : public Component {
public:
    static void Describe(Type<ModifierListingUI>& type);

    void Initialize(int itemID);
    void OnClick();
    void SetSelectedState(bool selected);
    int ItemID() const { return m_itemID; }

    Event<int> OnSelect;

private:
    Handle<ItemComposite> m_itemComposite;
    Handle<CanvasGroup> m_canvasGroup;
    Handle<SceneObject> m_selectedState;
    Handle<VOSKButton> m_button;
    int m_itemID = -1;
};

/// The modifier slot of the parent selection and the nursery: the modifier in use, or an empty slot to fill.
class ModifierInProgressUI : public Component {
public:
    static void Describe(Type<ModifierInProgressUI>& type);

    /// An id below 0 is an empty slot.
    void Populate(int itemID, bool changeable, bool interactable);

private:
    Handle<SceneObject> m_activeObject, m_inactiveObject, m_addButtonObject, m_hiddenAddButtonObject;
    Handle<VOSKButton> m_button;
    Handle<ItemComposite> m_itemComposite;
    bool m_allowChange = false;
};
