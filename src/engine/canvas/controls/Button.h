#pragma once

#include <functional>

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

    /// While a swap is set, a tap calls it in place of the button's own click: its authored calls and `OnClick`.
    void SwapClick(std::function<void()> click) { m_swappedClick = std::move(click); }
    void RestoreClick() { m_swappedClick = nullptr; }
    bool ClickSwapped() const { return static_cast<bool>(m_swappedClick); }
    /// The button's own click, whether or not it is swapped.
    void InvokeOwnClick();

    Event<> OnClick;

private:
    Binding m_onClick;
    std::function<void()> m_swappedClick;
};
