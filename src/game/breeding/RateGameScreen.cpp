/*
 * Asks the player whether they like the game, then leads a thumbs up to the rating page and a
 * thumbs down to customer support, with one of the player's cats on stage. ShowStep swaps the
 * three containers and reports each step shown, while the button handlers report the tap before
 * they act. OnViewEnter turns off the home camera and hides its cats, and PreExitCoroutine undoes
 * both, so the two have to be changed together.
 */
#include "game/breeding/RateGameScreen.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "engine/base/Statics.h"
#include "engine/render/scene/Camera.h"
#include "game/app/GameContext.h"
#include "game/app/views/IFrame.h"
#include "game/hud/helpers/OutsideLinks.h"
#include "game/model/VOSKUser.h"
#include "game/model/cats/CatData.h"
#include "game/sanctuary/RenderTextureScreen.h"
#include "game/sanctuary/Sanctuary3DScreen.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "lib/core/platform/Links.h"

VELMORA_TYPE(RateGameScreen)

namespace {

Resettable<Event<std::string, std::string>> s_onImpression, s_onClick;

// The sanctuary screen is used without a test, so it must exist for as long as this screen is
// entered or left.
Sanctuary3DScreen& Home() {
    return *GameContext::Instance()->Sanctuary3DScreen;
}

/// The store's rating page, behind the short-link service.
std::string RatingLink() {
    return OutsideLinks::ShortLink("services/links/play/velmora");
}

}  // namespace

void RateGameScreen::Describe(Type<RateGameScreen>& type) {
    type.Base<VOSKUIScreen>()
        .Required("havingFunContainer", &RateGameScreen::m_havingFunContainer)
        .Required("rateNowContainer", &RateGameScreen::m_rateNowContainer)
        .Required("thumbsDownPressedContainer", &RateGameScreen::m_thumbsDownPressedContainer)
        .Required("catAgent", &RateGameScreen::m_catAgent)
        .Required("camera3d", &RateGameScreen::m_camera3d)
        .Optional("animationTrigger", &RateGameScreen::m_animationTrigger)
        .Optional("animationInt", &RateGameScreen::m_animationInt)
        .Optional("rateButton", &RateGameScreen::m_rateButton)
        .Optional("rateMessage", &RateGameScreen::m_rateMessage)
        .Optional("rateNoThanksLabel", &RateGameScreen::m_rateNoThanksLabel)
        .Optional("contactButton", &RateGameScreen::m_contactButton)
        .Optional("sorryMessage", &RateGameScreen::m_sorryMessage)
        .Optional("sorryNoThanksLabel", &RateGameScreen::m_sorryNoThanksLabel)
        .Method("OnThumbsUpPressed", &RateGameScreen::OnThumbsUpPressed)
        .Method("OnThumbsDownPressed", &RateGameScreen::OnThumbsDownPressed)
        .Method("OnRateNowPressed", &RateGameScreen::OnRateNowPressed)
        .Method("OnRateNowNoThanksPressed", &RateGameScreen::OnRateNowNoThanksPressed)
        .Method("OnCustomerSupportPressed", &RateGameScreen::OnCustomerSupportPressed)
        .Method("OnNoThanksPressed", &RateGameScreen::OnNoThanksPressed);
}

// Raised by ShowStep with the step's name in both arguments. OnClick instead carries the button
// first and then the step it was on, so the step names in the handlers must match those given to
// ShowStep.
Event<std::string, std::string>& RateGameScreen::OnImpression() {
    return *s_onImpression;
}
Event<std::string, std::string>& RateGameScreen::OnClick() {
    return *s_onClick;
}

void RateGameScreen::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIScreen::OnViewEnter(viewEnterParams);
    m_camera3d->SetEnabled(true);
    Home().GetCamera()->SetEnabled(false);
    const auto params = std::dynamic_pointer_cast<EnterParams>(viewEnterParams);
    // Entering without parameters of the expected type passes -1, which makes ShowCat fall back to
    // the newest cat.
    ShowCat(params ? params->SelectedCatID : -1);
    // Both links are prepared on entry, before the player has chosen, so either later step is
    // ready when ShowStep reveals it.
    OfferLink(OutsideLinks::HasAddress(RatingLink()), m_rateButton, m_rateMessage, "rate.thanks", m_rateNoThanksLabel);
    OfferLink(OutsideLinks::HasAddress(Ombrel::Core::Links::CustomerSupport()), m_contactButton, m_sorryMessage,
              "rate.sorry_thanks", m_sorryNoThanksLabel);
    ShowStep(m_havingFunContainer, "likeGame");
    Home().SetAllCatsVisible(false);
    StartRoutine(RenderTextureScreen::FreezeBackgroundWhenReady(m_camera3d));
}

Task<> RateGameScreen::PreExitCoroutine() {
    co_await VOSKUIScreen::PreExitCoroutine();
    FrameView()->PlayOutroAnimManual();
    // The home cats and camera come back only after the frame's outro has finished, so the change
    // of scene does not show during the animation. The intro is played last, once the home view is
    // restored.
    co_await WaitWhile([] { return FrameView() && FrameView()->OutroAnimPlaying(); });
    Home().SetAllCatsVisible(true);
    Home().GetCamera()->SetEnabled(true);
    RenderTextureScreen::Clear();
    FrameView()->PlayIntroAnimManual();
}

void RateGameScreen::OfferLink(bool hasAddress, const Handle<SceneObject>& linkButton,
                               const Handle<Ombrel::UI::LocaliseTextBase>& message, const std::string& messageKey,
                               const Handle<Ombrel::UI::LocaliseTextBase>& otherLabel) {
    // Without a link button in the scene the texts are left alone as well. With an address the
    // button is shown and the scene's own texts stay. Without one the button goes, the message
    // changes, and the other label becomes a plain continue, since there is no offer left to
    // decline.
    if (!linkButton) return;
    linkButton->SetActive(hasAddress);
    if (hasAddress) return;
    if (message) message->SetKey(messageKey);
    if (otherLabel) otherLabel->SetKey("core.continue");
}

void RateGameScreen::ShowCat(int selectedCatID) {
    const VOSKUser& user = *VOSKUser::Current();
    // The highest ID is taken as the newest cat. For a player without cats max_element returns
    // end, which is tested before it is read.
    const auto newest = std::ranges::max_element(user.OwnedCats(), {}, &CatData::ID);
    // A negative ID, or one that yields no cat, falls through to the newest. If there is none
    // either, the agent is hidden and the rest is skipped.
    CatPtr cat = selectedCatID >= 0 ? user.GetCat(selectedCatID) : nullptr;
    if (!cat && newest != user.OwnedCats().end()) cat = *newest;
    m_catAgent->Object().SetActive(cat != nullptr);
    if (!cat) return;

    m_catAgent->Initialise(cat);
    m_catAgent->SetCanPet(true);
    // A trigger name takes precedence over the number. With an empty name and a negative number
    // the animator is left as Initialise set it.
    if (!m_animationTrigger.empty()) {
        m_catAgent->GetAnimator()->SetTrigger(m_animationTrigger);
    } else if (m_animationInt >= 0) {
        m_catAgent->GetAnimator()->SetInteger("idle_variation", m_animationInt);
    }
}

// The container has to be one of the three listed, or all of them would be hidden.
void RateGameScreen::ShowStep(const Handle<SceneObject>& container, const std::string& step) {
    for (const auto& other : {m_havingFunContainer, m_rateNowContainer, m_thumbsDownPressedContainer})
        other->SetActive(other == container);
    OnImpression().Raise(step, step);
}

void RateGameScreen::OnThumbsUpPressed() {
    OnClick().Raise("thumbsUp", "likeGame");
    ShowStep(m_rateNowContainer, "rateNow");
}

void RateGameScreen::OnThumbsDownPressed() {
    OnClick().Raise("thumbsDown", "likeGame");
    ShowStep(m_thumbsDownPressedContainer, "sorry");
}

void RateGameScreen::OnRateNowPressed() {
    OnClick().Raise("rateNow", "rateNow");
    // The tap is reported even if the link does not open. The screen closes only when Open
    // succeeds; otherwise the player stays on this step and can try again or decline.
    if (OutsideLinks::Open(RatingLink())) Leave();
}

void RateGameScreen::OnRateNowNoThanksPressed() {
    OnClick().Raise("noThanks", "rateNow");
    Leave();
}

void RateGameScreen::OnCustomerSupportPressed() {
    OnClick().Raise("contactUs", "sorry");
    // As with the rating link, a failed opening keeps the screen up, so the decline button remains
    // within reach.
    if (OutsideLinks::Open(Ombrel::Core::Links::CustomerSupport())) Leave();
}

void RateGameScreen::OnNoThanksPressed() {
    OnClick().Raise("noThanks", "sorry");
    Leave();
}
