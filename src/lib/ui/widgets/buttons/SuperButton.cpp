/*
 * The setters here only raise flags, and `ForceVisualUpdate`, run from the late update and on
 * enabling, turns the flags into work. It goes in a fixed order: which visuals are spawned, then
 * the contents they show, then the selection state. A rebuild makes the two later steps due as
 * well, so that a freshly spawned visual gets both its content and its state.
 */
#include "lib/ui/widgets/buttons/SuperButton.h"

#include "engine/assets/Type.h"
#include "lib/ui/widgets/Pooled.h"

namespace Ombrel::UI {

VELMORA_TYPE(SuperButton)

void SuperButton::Describe(Type<SuperButton>& type) {
    type.Base<Button>()
        .Required("config", &SuperButton::m_config)
        .Optional("type", &SuperButton::m_type)
        .Optional("contents", &SuperButton::m_contents);
}

void SuperButton::SetButtonType(SuperButtonType type) {
    // `|=` keeps a refresh that an earlier change already asked for, even when this type is the
    // same as before.
    m_refreshVisual |= std::exchange(m_type, type) != type;
}

void SuperButton::SetContent(std::shared_ptr<ISuperButtonContent> content) {
    const ISuperButtonContent& added = *content;
    // Only a class of content that was not held before can change which visuals fit; a replacement
    // just needs the content applied again. The content must not be null, as its dynamic type is
    // read here.
    m_refreshVisual |= !RemoveContent(typeid(added));
    m_contents.push_back(std::move(content));
    m_refreshContent = true;
}

void SuperButton::ClearContent() {
    m_refreshVisual |= !m_contents.empty();
    m_contents.clear();
}

bool SuperButton::RemoveContent(const std::type_info& type) {
    return std::erase_if(m_contents, [&](const auto& content) {
               const ISuperButtonContent* held = content.get();
               return held && typeid(*held) == type;
           }) > 0;
}

void SuperButton::ForceVisualUpdate() {
    if (m_refreshVisual) RebuildVisuals();
    // Read after the rebuild, which raises this flag itself.
    const bool contentChanged = std::exchange(m_refreshContent, false);
    const SelectionState state = CurrentSelectionState();
    const bool stateChanged = std::exchange(m_shownState, state) != state;

    for (const auto& visual : m_activeVisualInstances) {
        if (visual && contentChanged) visual->ApplyContent(m_contents);
        if (visual && stateChanged) visual->OnSelectionStateChanged(state, m_type, m_isFirstFrame);
    }
    m_isFirstFrame = false;
}

SelectionState SuperButton::CurrentSelectionState() const {
    // State number n becomes the flag 1 << n: 2 gives 4, `Pressed`, and 4 gives 16, `Disabled`.
    return static_cast<SelectionState>(1 << EnumValue(CurrentState()));
}

void SuperButton::OnCreate() {
    Button::OnCreate();
    // A clone of a live button comes with copies of the visuals that the original had spawned.
    for (const auto& child : Object().Children()) {
        if (child->Peek<SuperButtonVisual>()) child->DestroyImmediate();
    }
}

void SuperButton::OnEnable() {
    Button::OnEnable();
    m_refreshVisual = m_isFirstFrame = true;
    ForceVisualUpdate();
    // What the screen sets on it before it is first drawn shows without a tween too.
    m_isFirstFrame = true;
}

void SuperButton::OnDestroy() {
    Button::OnDestroy();
    for (const auto& visual : m_activeVisualInstances) Pooled::Despawn(visual);
}

void SuperButton::RebuildVisuals() {
    m_refreshVisual = false;
    m_refreshContent = true;
    // A current state has at least one bit set, so it differs from `None` and is sent to the
    // visuals again.
    m_shownState = SelectionState::None;
    if (!m_config) return;

    m_activeVisualInstances.resize(m_config->SortedVisuals.size());
    int siblingIndex = 0;
    for (size_t i = 0; i < m_activeVisualInstances.size(); ++i) {
        const Handle<SuperButtonVisual>& source = m_config->SortedVisuals[i];
        Handle<SuperButtonVisual>& instance = m_activeVisualInstances[i];
        if (!source || !source->CanShowVisual(m_type, m_contents)) {
            Pooled::Despawn(std::exchange(instance, nullptr));
        } else if (!instance) {
            instance = Pooled::Spawn(source, &Object());
        }
        // Only shown visuals take an index: if the second of three does not fit, the others get 0
        // and 1.
        if (instance) instance->Object().SetSiblingIndex(siblingIndex++);
    }
}

}  // namespace Ombrel::UI
