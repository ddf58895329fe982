#pragma once

#include <vector>

#include "engine/async/Tween.h"
#include "game/model/cats/RestrictedCatSexComponent.h"

class CanvasGroup;
class DragToggle;
class NewGeneBadge;
class RectTransform;

/// One parent's panel on the parent selection: the cat's visible genes, or, after a slide, its hidden ones, with a
/// sliding switch that follows. A visitor's hidden genes are not for the player to see, so a visitor shows the visible
/// genes and a note instead of the switch.
class BreedingCompare : public RestrictedCatSexComponent {
public:
    static void Describe(Type<BreedingCompare>& type);

    void Show(const CatPtr& cat) override;
    void OnHiddenGeneButtonClicked();
    /// Back to the visible genes.
    void OnParentSelectEnter();
    bool VisibleTagsOn() const { return m_isVisibleTagsOn; }
    /// Lets the new-gene badges play again.
    void ResetAnimationFlags();

private:
    void OnCreate() override;
    void Slide(const Handle<SceneObject>& panel, const Handle<CanvasGroup>& group, float fromX, float toX, bool fadeIn,
               const Curve& moveEase, const Curve& fadeEase);

    std::vector<Handle<NewGeneBadge>> m_newGeneBadges;
    Handle<SceneObject> m_visiblePanel, m_hiddenPanel, m_toggleObject, m_visitorMessage;
    Handle<CanvasGroup> m_visibleGroup, m_hiddenGroup;
    Handle<DragToggle> m_dragToggle;
    /// A panel on its way in moves with the in curve and fades in with the opacity in curve; one on its way out with
    /// the out curves.
    Curve m_inCurve = Ease::InOutQuad, m_outCurve = Ease::InOutQuad;
    Curve m_opacityInCurve = Ease::InOutQuad, m_opacityOutCurve = Ease::InOutQuad;
    float m_moveTime = 1;
    float m_fadeTime = 1;
    float m_panelDistance = 0;
    float m_minimumAlpha = 0;

    bool m_isVisibleTagsOn = true;
    float m_activeX = 0, m_panelY = 0;
};
