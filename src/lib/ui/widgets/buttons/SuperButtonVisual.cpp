/*
 * Decides whether a visual belongs on a button and passes the button's contents and state down to
 * the handler components inside it. `SuperButton` calls `CanShowVisual` on the source in the
 * config, and the other two methods on its spawned instance. The two state handlers here react to
 * the same call in different ways: one switches objects on and off, the other sets or tweens
 * colours.
 */
#include "lib/ui/widgets/buttons/SuperButtonVisual.h"

#include <algorithm>

#include "engine/assets/Type.h"
#include "engine/async/Tween.h"
#include "engine/canvas/graphics/Graphic.h"

namespace Ombrel::UI {
namespace {

/// Shows each target in the states listed for it, unless one of its `explicitOff` states holds too.
class ButtonStateToggleVisual : public SuperButtonVisualHandler {
public:
    static void Describe(Type<ButtonStateToggleVisual>& type) {
        type.Required("toggleStateSet", &ButtonStateToggleVisual::m_toggleStateSet);
    }

    void OnSelectionStateChanged(SelectionState state, SuperButtonType, bool) override {
        // One shared bit is enough. A pressed toggle that is on has 4 | 32 = 36, so a target
        // listed for `Pressed` holds, but with `ToggleOn` as its `explicitOff` it is hidden all
        // the same.
        const auto holds = [&](SelectionState flags) { return (state & flags) != SelectionState::None; };
        for (const auto& [shownIn, explicitOff, target] : m_toggleStateSet) {
            if (target) target->SetActive(holds(shownIn) && !holds(explicitOff));
        }
    }

private:
    struct ToggleStateSet {
        static void Describe(Type<ToggleStateSet>& type) {
            type.Required("state", &ToggleStateSet::State)
                .Optional("explicitOff", &ToggleStateSet::ExplicitOff)
                .Required("targetObject", &ToggleStateSet::TargetObject);
        }

        SelectionState State = SelectionState::None;
        SelectionState ExplicitOff = SelectionState::None;
        Handle<SceneObject> TargetObject;
    };

    std::vector<ToggleStateSet> m_toggleStateSet;
};

/// Colours graphics by their button's type, and with a `disabledColour` while it is disabled.
class ButtonTypeGraphicTintVisual : public SuperButtonVisualHandler {
public:
    static void Describe(Type<ButtonTypeGraphicTintVisual>& type) {
        type.Required("buttonTypeColourSet", &ButtonTypeGraphicTintVisual::m_buttonTypeColourSet)
            .Required("graphics", &ButtonTypeGraphicTintVisual::m_graphics)
            .Optional("tweenDuration", &ButtonTypeGraphicTintVisual::m_tweenDuration)
            .Optional("disabledColour", &ButtonTypeGraphicTintVisual::m_disabledColour);
    }

    void OnSelectionStateChanged(SelectionState state, SuperButtonType buttonType, bool immediate) override {
        // A tween still running from the previous state would go on writing its colour over the
        // new one.
        Tween::KillAll(this);
        if (state == SelectionState::Disabled && m_disabledColour) {
            // A type without an entry in the map keeps the colours that the graphics have at this
            // moment. Without a `disabledColour`, the disabled state takes the tint of the type.
            SetColour(*m_disabledColour, immediate);
        } else if (const auto tint = m_buttonTypeColourSet.find(buttonType); tint != m_buttonTypeColourSet.end()) {
            SetColour(tint->second, immediate);
        }
    }

private:
    void SetColour(Colour colour, bool immediate) const {
        for (const auto& graphic : m_graphics) {
            if (!graphic) continue;
            // `immediate` comes from the button's first frame, where a fade from the prefab's
            // colour would be seen.
            if (immediate || m_tweenDuration <= 0) {
                graphic->SetColour(colour);
            } else {
                // Each graphic fades from its present colour, so a change in mid-fade continues
                // without a jump. Unscaled time keeps the fade going while the game's time is
                // slowed or stopped.
                Tween::Value(this, graphic->GetColour(), colour, m_tweenDuration, [graphic](Colour now) {
                    graphic->SetColour(now);
                }).SetUnscaled();
            }
        }
    }

    std::map<SuperButtonType, Colour> m_buttonTypeColourSet;
    std::vector<Handle<Graphic>> m_graphics;
    float m_tweenDuration = 0.25f;
    std::optional<Colour> m_disabledColour;
};

VELMORA_TYPE(ButtonStateToggleVisual)
VELMORA_TYPE(ButtonTypeGraphicTintVisual)
VELMORA_TYPE(SuperButtonVisual)
VELMORA_TYPE(SuperButtonConfig)

}  // namespace

void SuperButtonVisual::Describe(Type<SuperButtonVisual>& type) {
    type.Base<Poolable>().Needs<RectTransform>().Optional("buttonTypes", &SuperButtonVisual::m_buttonTypes);
}

bool SuperButtonVisual::CanShowVisual(SuperButtonType buttonType, const SuperButtonContents& contents) const {
    // An empty type list admits every type, and a visual without content handlers passes the
    // second test, since `all_of` holds for an empty range.
    return (m_buttonTypes.empty() || std::ranges::count(m_buttonTypes, buttonType) > 0) &&
           std::ranges::all_of(GetComponentsInChildren<ISuperButtonContentHandler>(Inactive::Include),
                               [&](const auto& handler) { return handler->HaveExpectedContent(contents); });
}

void SuperButtonVisual::ApplyContent(const SuperButtonContents& contents) const {
    for (const auto& handler : GetComponentsInChildren<ISuperButtonContentHandler>(Inactive::Include))
        handler->ApplyContent(contents);
}

void SuperButtonVisual::OnSelectionStateChanged(SelectionState state, SuperButtonType buttonType,
                                                bool immediate) const {
    // Inactive objects are included because a toggle handler may have switched off the very object
    // that holds another handler, which must still hear of the state that brings it back.
    for (const auto& handler : GetComponentsInChildren<SuperButtonVisualHandler>(Inactive::Include)) {
        handler->OnSelectionStateChanged(state, buttonType, immediate);
    }
}

void SuperButtonConfig::Describe(Type<SuperButtonConfig>& type) {
    type.Required("sortedVisuals", &SuperButtonConfig::SortedVisuals);
}

}  // namespace Ombrel::UI
