#pragma once

#include "engine/base/Enum.h"
#include "engine/canvas/events/PointerEvents.h"

class Graphic;
class RectTransform;

/// The base of the controls: it follows the finger through five states. Its object, or something below it, needs a
/// graphic that is a raycast target. It can show the state by sinking `face` and by tinting `targetGraphic`.
class Selectable : public Component, public IPressHandler, public IHoverHandler, public ISelectHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    static void Describe(Type<Selectable>& type);

    /// Its own flag; `IsInteractable` also asks the canvas groups above it.
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    bool IsInteractable() const;
    State CurrentState() const { return m_state; }

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnPointerEnter(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;
    void OnSelectionChanged(bool selected) override;
    void OnFieldsAnimated() override { RefreshState(); }

protected:
    /// `instant` when it has just been enabled.
    virtual void OnStateChanged(State state, bool instant);

    void OnEnable() override;
    void OnDisable() override;

private:
    State ComputeState() const;
    void RefreshState();

    bool m_interactable = true;
    Handle<Graphic> m_targetGraphic;
    Colour m_pressedTint{0.88f, 0.88f, 0.88f, 1}, m_disabledTint{1, 1, 1, 0.5f};
    Handle<RectTransform> m_face;
    float m_sinkDepth = 8;
    bool m_sunk = false;
    State m_state = State::Normal;
    bool m_down = false, m_inside = false, m_selected = false;
};
VELMORA_ENUM(Selectable::State, Normal, Highlighted, Pressed, Selected, Disabled)
