#pragma once

#include "engine/base/Event.h"
#include "engine/canvas/controls/Selectable.h"
#include "engine/scene/Binding.h"

/// Runs its authored `onClick` calls, and then raises `OnClick`, when it is tapped.
class Button : public Selectable, public IClickHandler {
public:
    static void Describe(Type<Button>& type);

    /// As a tap would; nothing happens unless it is enabled and interactable.
    void Click();
    void OnPointerClick(PointerEvent&) override { Click(); }

    Event<> OnClick;

private:
    Binding m_onClick;
};
