#pragma once

#include <vector>

#include "engine/async/Tween.h"
#include "game/model/cats/RestrictedCatSexComponent.h"

class CanvasGroup;
class NewGeneBadge;
class RectTransform;

/// One parent's panel on the parent selection: the cat's visible genes, or, after a slide, its hidden ones. A visitor's
/// hidden genes are not for the player to see, so a visitor shows the visible genes and a note instead of the toggle.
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
    void Slide(const Handle<SceneObject>& panel, const Handle<CanvasGroup>& group, float fromX, float toX, bool fadeIn);

    std::vector<Handle<NewGeneBadge>> m_newGeneBadges;
    Handle<SceneObject> m_visiblePanel, m_hiddenPanel, m_toggleObject, m_visitorMessage;
    Handle<CanvasGroup> m_visibleGroup, m_hiddenGroup;
    float m_moveTime = 0.4f;
    float m_panelDistance = 0;
    float m_minimumAlpha = 0;

    bool m_isVisibleTagsOn = true;
    float m_activeX = 0, m_panelY = 0;
};
