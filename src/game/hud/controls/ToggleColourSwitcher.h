#pragma once

#include "engine/canvas/controls/Toggle.h"

class Graphic;

/// Gives graphics one master colour or another, by the state of the toggle on its object.
class ToggleColourSwitcher : public Component {
public:
    static void Describe(Type<ToggleColourSwitcher>& type);

    void UpdateState();

private:
    struct ColourToggleObject {
        static void Describe(Type<ColourToggleObject>& type);

        std::vector<Handle<Graphic>> Targets;
        std::string ActiveColourKey, InactiveColourKey, UnInteractableColourKey;
    };

    void OnCreate() override { m_toggle = GetComponent<Toggle>(); }
    void OnLateUpdate() override;

    std::vector<ColourToggleObject> ColourToggleObjects;
    Handle<Toggle> m_toggle;
    /// On, and interactable. Watched rather than subscribed to, so that silent changes show too.
    std::optional<std::pair<bool, bool>> m_shown;
};
