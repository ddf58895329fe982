#pragma once

#include "engine/assets/Assets.h"
#include "engine/base/Enum.h"
#include "lib/core/pooling/Poolable.h"
#include "lib/ui/widgets/buttons/SuperButtonContent.h"

namespace Ombrel::UI {

/// A button's look. `CTA` is the main call to action, and `CTS` a call to spend.
enum class SuperButtonType { Default, CTA, CTS, Loading, Social };
VELMORA_ENUM(SuperButtonType, Default, CTA, CTS, Loading, Social)

/// One of the first five, with `ToggleOn` for a toggle that is on.
enum class SelectionState {
    None = 0,
    Normal = 1,
    Highlighted = 2,
    Pressed = 4,
    Selected = 8,
    Disabled = 16,
    ToggleOn = 32
};
VELMORA_ENUM(SelectionState, None, Normal, Highlighted, Pressed, Selected, Disabled, ToggleOn)
VELMORA_FLAGS(SelectionState)

/// A component of a visual that follows its button's state.
class SuperButtonVisualHandler : public Component {
public:
    virtual void OnSelectionStateChanged(SelectionState selectionState, SuperButtonType buttonType, bool immediate) = 0;
};

/// The root of a prefab that is one layer of a button: its face, its label, its icon. It appears on the buttons of its
/// `buttonTypes` (by default all) that have the content for each of its content handlers.
class SuperButtonVisual : public Core::GameObjectPool::Poolable {
public:
    static void Describe(Type<SuperButtonVisual>& type);

    bool CanShowVisual(SuperButtonType buttonType, const SuperButtonContents& contents) const;
    void ApplyContent(const SuperButtonContents& contents) const;
    void OnSelectionStateChanged(SelectionState state, SuperButtonType buttonType, bool immediate) const;

private:
    std::vector<SuperButtonType> m_buttonTypes;
};

/// The visuals that a family of buttons is made from, back to front.
struct SuperButtonConfig : Asset {
    static void Describe(Type<SuperButtonConfig>& type);

    std::vector<Handle<SuperButtonVisual>> SortedVisuals;
};

}  // namespace Ombrel::UI
