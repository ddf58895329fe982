/*
 * Swaps one parent's two gene panels with a sideways slide and a fade, and shows a visitor's note
 * in place of the switch. OnCreate measures the resting place and parks the hidden panel beside
 * it; each toggle then sends both panels through Slide and flips m_isVisibleTagsOn. That flag
 * decides the direction of the next toggle, so it has to change with every slide.
 */
#include "game/breeding/BreedingCompare.h"

#include "engine/assets/Type.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/RectTransform.h"
#include "game/hud/badges/NewGeneBadge.h"
#include "game/hud/controls/DragToggle.h"

VELMORA_TYPE(BreedingCompare)

namespace {

// Null both for an unset object and for one without a RectTransform, so callers test a single
// pointer.
RectTransform* RectOf(const Handle<SceneObject>& object) {
    return object ? object->GetComponent<RectTransform>().Get() : nullptr;
}

}  // namespace

void BreedingCompare::Describe(Type<BreedingCompare>& type) {
    type.Base<RestrictedCatSexComponent>()
        .Optional("newGeneBadges", &BreedingCompare::m_newGeneBadges)
        .Required("visiblePanel", &BreedingCompare::m_visiblePanel)
        .Required("hiddenPanel", &BreedingCompare::m_hiddenPanel)
        .Optional("visibleGroup", &BreedingCompare::m_visibleGroup)
        .Optional("hiddenGroup", &BreedingCompare::m_hiddenGroup)
        .Optional("toggleObject", &BreedingCompare::m_toggleObject)
        .Optional("visitorMessage", &BreedingCompare::m_visitorMessage)
        .Optional("dragToggle", &BreedingCompare::m_dragToggle)
        .Optional("inCurve", &BreedingCompare::m_inCurve)
        .Optional("outCurve", &BreedingCompare::m_outCurve)
        .Optional("opacityInCurve", &BreedingCompare::m_opacityInCurve)
        .Optional("opacityOutCurve", &BreedingCompare::m_opacityOutCurve)
        .Optional("moveTime", &BreedingCompare::m_moveTime)
        .Optional("fadeTime", &BreedingCompare::m_fadeTime)
        .Optional("panelDistance", &BreedingCompare::m_panelDistance)
        .Optional("minimumAlpha", &BreedingCompare::m_minimumAlpha)
        .Method("OnHiddenGeneButtonClicked", &BreedingCompare::OnHiddenGeneButtonClicked);
}

void BreedingCompare::OnCreate() {
    if (RectTransform* rect = RectOf(m_visiblePanel)) {
        m_activeX = rect->AnchoredPosition().x;
        m_panelY = rect->AnchoredPosition().y;
        // A distance set in the data wins; zero or less falls back to the panel's own width, so
        // that a full slide clears its place.
        if (m_panelDistance <= 0) m_panelDistance = rect->SizeDelta().x;
    }
    m_isVisibleTagsOn = true;
    if (RectTransform* hidden = RectOf(m_hiddenPanel))
        hidden->SetAnchoredPosition({m_activeX + m_panelDistance, m_panelY});
    if (m_hiddenGroup) m_hiddenGroup->SetAlpha(m_minimumAlpha);
}

void BreedingCompare::Slide(const Handle<SceneObject>& panel, const Handle<CanvasGroup>& group, float fromX, float toX,
                            bool fadeIn, const Curve& moveEase, const Curve& fadeEase) {
    RectTransform* rect = RectOf(panel);
    if (!rect) return;
    // A click during a slide would otherwise leave two tweens writing the same position.
    Tween::KillAll(rect);
    const float y = m_panelY;
    Tween::Value(rect, fromX, toX, m_moveTime, [rect, y](float x) {
        rect->SetAnchoredPosition({x, y});
    }).SetEase(moveEase);
    if (!group) return;
    Tween::KillAll(&*group);
    // The fade stops at m_minimumAlpha rather than at zero, and starts there on the way back.
    const float from = fadeIn ? m_minimumAlpha : 1, to = fadeIn ? 1 : m_minimumAlpha;
    Tween::Value(&*group, from, to, m_fadeTime, [group](float alpha) { group->SetAlpha(alpha); }).SetEase(fadeEase);
    // Only the panel that ends in full view takes touches.
    group->SetInteractable(fadeIn);
    group->SetBlocksRaycasts(fadeIn);
}

void BreedingCompare::OnHiddenGeneButtonClicked() {
    const bool showingVisible = m_isVisibleTagsOn;
    // With m_activeX 0 and a distance of 300, the first click moves the visible panel from 0 to
    // -300 and the hidden one from 300 to 0. The next click runs both paths backwards.
    const float away = m_activeX - m_panelDistance, beyond = m_activeX + m_panelDistance;
    // The panel that leaves goes with the out curves, the one that comes with the in curves.
    Slide(m_visiblePanel, m_visibleGroup, showingVisible ? m_activeX : away, showingVisible ? away : m_activeX,
          !showingVisible, showingVisible ? m_outCurve : m_inCurve,
          showingVisible ? m_opacityOutCurve : m_opacityInCurve);
    m_isVisibleTagsOn = !showingVisible;
    Slide(m_hiddenPanel, m_hiddenGroup, showingVisible ? beyond : m_activeX, showingVisible ? m_activeX : beyond,
          showingVisible, showingVisible ? m_inCurve : m_outCurve,
          showingVisible ? m_opacityInCurve : m_opacityOutCurve);
    if (m_dragToggle) m_dragToggle->ChangeToggleState();
}

void BreedingCompare::OnParentSelectEnter() {
    // Toggles only when the hidden genes are up, since a bare toggle would bring them out.
    if (!m_isVisibleTagsOn) OnHiddenGeneButtonClicked();
}

void BreedingCompare::Show(const CatPtr& cat) {
    if (!cat || !CanShow(cat)) return;
    const bool visitor = cat->IsVisitorCat();
    // Slides back before the switch goes, because a visitor's panel has no switch to return with.
    if (visitor) OnParentSelectEnter();
    if (m_toggleObject) m_toggleObject->SetActive(!visitor);
    if (m_visitorMessage) m_visitorMessage->SetActive(visitor);
}

void BreedingCompare::ResetAnimationFlags() {
    for (const auto& badge : m_newGeneBadges) badge->ResetFlag();
}
