#pragma once

#include "engine/scene/Component.h"
#include "game/model/items/ItemPtr.h"

class Animator;
class ItemComposite;

/// The one tooltip that all the cells of a list use. Any tap but the one that opened it, and any drag, closes it.
class SharedTooltip : public Component {
public:
    static void Describe(Type<SharedTooltip>& type);

    void SetTooltip(Vec3 worldPosition, bool open);
    void ShowItem(const ItemPtr& item);
    void OpenTooltip();
    void CloseTooltip() { m_tooltip->SetActive(false); }
    void ToggleTooltip() { m_tooltip->IsActiveSelf() ? CloseTooltip() : OpenTooltip(); }

private:
    void OnEnable() override { CloseTooltip(); }
    void OnDisable() override { CloseTooltip(); }
    void OnLateUpdate() override;

    Handle<SceneObject> m_tooltip;
    Handle<ItemComposite> m_itemComposite;
    bool m_activatedThisFrame = false;
};

/// Keeps at most one of its animated tooltips open, and opens the help popup from their help buttons.
class TooltipController : public Component {
public:
    static void Describe(Type<TooltipController>& type);

    /// `helpType` is an `InfoHelpType`: 0 default, 1 rating and level, 2 visible genes, 3 hidden genes.
    void LaunchInfoScrollPopup(int helpType);
    /// Opens it, or closes it if it is the one that is open.
    void ShowTooltip(Handle<Animator> animator);

private:
    Handle<Animator> m_currentAnimator;
};

/// A tooltip whose animator has the triggers "Open" and "Close".
class TooltipAnimator : public Component {
public:
    static void Describe(Type<TooltipAnimator>& type);

    void ToggleTooltip() { m_tooltipController->ShowTooltip(m_animator); }

private:
    Handle<TooltipController> m_tooltipController;
    Handle<Animator> m_animator;
};
