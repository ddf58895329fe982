/*
 * Lets the player pick an idle for one cat: SetupPanel reads the idles that the cat's spawn point
 * allows, lays out one button for each and marks the current one. A pressed button hands its idle
 * index back to the panel's SelectAnimation, which poses the cat and the preview, raises
 * OnCatAnimChanged and moves the mark. Buttons are pooled in m_buttons and only ever added to,
 * while m_validIdles decides how many of them are in use. SetupPanel has to run first, since a
 * choice does nothing until a cat is selected.
 */
#include "game/photo/edit/poses/PhotoEditAnimationSelectPanel.h"

#include <numbers>

#include "engine/animation/ClipPlayer.h"
#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "game/model/cats/CatData.h"
#include "game/photo/edit/poses/PoseIconDatabase.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "game/sanctuary/cats/placement/CatSpawnPoint.h"
#include "lib/text/components/LocaliseTextBase.h"

VELMORA_TYPE(PhotoEditAnimationSelectButton)

void PhotoEditAnimationSelectButton::Describe(Type<PhotoEditAnimationSelectButton>& type) {
    // The intro clip is optional because PlayIntroAnim tests it; the text, image and selected
    // object are used without a test, so they must be set.
    type.Required("text", &PhotoEditAnimationSelectButton::m_text)
        .Required("image", &PhotoEditAnimationSelectButton::m_image)
        .Optional("introAnimation", &PhotoEditAnimationSelectButton::m_introAnimation)
        .Required("selectedObject", &PhotoEditAnimationSelectButton::m_selectedObject)
        .Method("SelectAnimation", &PhotoEditAnimationSelectButton::SelectAnimation);
}

// May be called again on a button already in use: it replaces both the panel and the idle, so a
// pooled or cloned button keeps neither from before. Without a PoseIconDatabase the text still
// changes and the sprite stays as it was.
void PhotoEditAnimationSelectButton::Initialize(Handle<PhotoEditAnimationSelectPanel> panel, int animation) {
    m_panel = std::move(panel);
    m_animation = animation;
    m_text->SetKey(PoseIconDatabase::TextKeyForAnim(animation));
    if (const auto icons = PoseIconDatabase::Instance()) m_image->SetSprite(icons->GetSprite(animation));
}

void PhotoEditAnimationSelectButton::SelectAnimation() {
    if (m_panel) m_panel->SelectAnimation(m_animation);
}

void PhotoEditAnimationSelectButton::PlayIntroAnim() const {
    if (m_introAnimation) m_introAnimation->PlayDefault();
}

void PhotoEditAnimationSelectButton::UpdateSelectedState(int selected) const {
    m_selectedObject->SetActive(selected == m_animation);
}

VELMORA_TYPE(PhotoEditAnimationSelectPanel)

void PhotoEditAnimationSelectPanel::Describe(Type<PhotoEditAnimationSelectPanel>& type) {
    type.Optional("previewCat", &PhotoEditAnimationSelectPanel::m_previewCat)
        .Required("button", &PhotoEditAnimationSelectPanel::m_button)
        .Optional("offset", &PhotoEditAnimationSelectPanel::m_offsetVec)
        .Optional("animDelay", &PhotoEditAnimationSelectPanel::m_animDelay)
        .Optional("darkenator", &PhotoEditAnimationSelectPanel::m_darkenator)
        .Optional("halfCircleThreshold", &PhotoEditAnimationSelectPanel::m_halfCircleThreshold)
        .Required("text", &PhotoEditAnimationSelectPanel::m_text)
        .Method("ClosePanel", &PhotoEditAnimationSelectPanel::ClosePanel);
}

// Angles start at 0, so button 0 sits at (offset.x, 0), as does a lone button. The half circle
// divides by count - 1 to put the last button at the far end: with the default offset (-400, 400)
// and 5 buttons, j = 0, 2 and 4 land at about (-400, 0), (0, 400) and (400, 0). The whole circle
// divides by count instead, since its end is its start and the last button would otherwise cover
// the first. A count equal to the threshold still gets the half circle.
Vec2 PhotoEditAnimationSelectPanel::ButtonPosition(int j, int count, int halfCircleThreshold, Vec2 offset) {
    constexpr float Pi = std::numbers::pi_v<float>;
    float angle = 0;
    if (count >= 2 && count <= halfCircleThreshold) angle = Pi * static_cast<float>(j) / static_cast<float>(count - 1);
    if (count > halfCircleThreshold) angle = 2 * Pi * static_cast<float>(j) / static_cast<float>(count);
    return {std::cos(angle) * offset.x, std::sin(angle) * offset.y};
}

void PhotoEditAnimationSelectPanel::SetupPanel(const Handle<CatAgent>& catAgent) {
    if (!catAgent || !catAgent->Data()) return;
    Object().SetActive(true);
    m_selectedCat = catAgent;
    const int selected = catAgent->GetCurrentIdle();
    if (m_previewCat) {
        m_previewCat->Object().SetActive(true);
        m_previewCat->Initialise(catAgent->Data());
        m_previewCat->PlaySanctuaryIdleByIndex(selected);
    }

    // Emptied before the spawn point is looked up, so a cat without one gets no buttons instead of
    // the previous cat's.
    m_validIdles.clear();
    if (const Handle<CatSpawnPoint>& point = catAgent->CurrentSpawnPoint()) {
        const bool asKitten = catAgent->Data()->IsKitten() && point->DifferentKittenAnims();
        for (const auto idle : asKitten ? point->ValidKittenIdleAnimationList() : point->ValidIdleAnimationList()) {
            m_validIdles.push_back(EnumValue(idle));
        }
    }

    // The button set in the scene is both the first of the pool and the model for the clones, so
    // it is hidden like the others when there are no idles.
    if (m_buttons.empty()) m_buttons.push_back(m_button);
    const int count = static_cast<int>(m_validIdles.size());
    for (int j = 0; j < count; ++j) {
        if (j >= static_cast<int>(m_buttons.size())) {
            const Handle<SceneObject> copy = m_button->Object().Clone(m_button->Object().Parent());
            m_buttons.push_back(copy->GetComponent<PhotoEditAnimationSelectButton>());
        }
        PhotoEditAnimationSelectButton& button = *m_buttons[j];
        button.Object().SetActive(true);
        button.Initialize(this, m_validIdles[j]);
        button.GetComponent<RectTransform>()->SetAnchoredPosition(
            ButtonPosition(j, count, m_halfCircleThreshold, m_offsetVec));
    }
    // Buttons left over from a cat with more idles are hidden and kept for a later one.
    for (std::size_t j = count; j < m_buttons.size(); ++j) m_buttons[j]->Object().SetActive(false);

    StartRoutine(PlayIntros(count));
    if (m_darkenator) m_darkenator->SetActive(true);
    // Needs m_validIdles filled and the buttons initialised, because it walks ShownButtons() and
    // compares each button's idle.
    UpdateSelectedIcon(selected);
}

// Waits before each button, the first included: at the default delay of 0.2 s the third one plays
// after about 0.6 s. The pool size and each handle are tested again after the waits, as the panel
// may have changed meanwhile.
Routine PhotoEditAnimationSelectPanel::PlayIntros(int count) {
    for (int j = 0; j < count && j < static_cast<int>(m_buttons.size()); ++j) {
        co_await WaitSeconds(m_animDelay);
        if (m_buttons[j]) m_buttons[j]->PlayIntroAnim();
    }
}

void PhotoEditAnimationSelectPanel::SelectAnimation(int anim) {
    if (!m_selectedCat || !m_selectedCat->Data()) return;
    m_selectedCat->PlaySanctuaryIdleByIndex(anim);
    if (m_previewCat) m_previewCat->PlaySanctuaryIdleByIndex(anim);
    // Listeners get the cat's ID, not the idle, and are told once the cat has already been asked
    // to take the new pose.
    OnCatAnimChanged.Raise(m_selectedCat->Data()->ID());
    UpdateSelectedIcon(anim);
}

// If the selected idle is not among the valid ones, no button is marked, but the text still names
// it.
void PhotoEditAnimationSelectPanel::UpdateSelectedIcon(int selected) {
    for (int j = 0; j < ShownButtons() && j < static_cast<int>(m_buttons.size()); ++j) {
        m_buttons[j]->UpdateSelectedState(selected);
    }
    m_text->SetKey(PoseIconDatabase::TextKeyForAnim(selected));
}

// The selected cat, its idles and the buttons are kept, so SelectedCat() still answers after
// closing.
void PhotoEditAnimationSelectPanel::ClosePanel() {
    Object().SetActive(false);
    if (m_previewCat) m_previewCat->Object().SetActive(false);
    if (m_darkenator) m_darkenator->SetActive(false);
}
