/*
 * Runs the screen on which one kitten either grows up or has its timer extended for a video.
 * OnViewEnter loads the cat by ID, shows the choices that apply and replaces the live sanctuary
 * with a still. From there StartGrowUp leads to GrowUpRoutine, or ExtendTimer leads through
 * OnEndIVI to ExtendTimerRoutine, and both routes ask the server before they return to the
 * previous screen. PreExitCoroutine then puts back the sanctuary's camera and cats. m_growingUp
 * keeps the two routes apart.
 */
#include "game/breeding/KittenGrowUpScreen.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "engine/async/Tween.h"
#include "engine/async/Waits.h"
#include "engine/base/Format.h"
#include "engine/render/scene/Camera.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/settings/BalancingSettings.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/requests/Error.h"
#include "game/gameserver/services/CatServices.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/hud/helpers/Utils.h"
#include "game/marketing/advertising/AdvertisingManager.h"
#include "game/marketing/analytics/ANXTracking.h"
#include "game/model/ServerTime.h"
#include "game/model/VOSKUser.h"
#include "game/model/cats/CatComposite.h"
#include "game/sanctuary/RenderTextureScreen.h"
#include "game/sanctuary/Sanctuary3DScreen.h"
#include "game/sanctuary/ambience/StairsManager.h"
#include "game/sanctuary/cats/agents/CatAgent.h"
#include "game/sanctuary/cats/portraits/CatPortraitManager.h"
#include "game/sanctuary/cats/visuals/CatVisualsMaterial.h"
#include "lib/text/components/LocaliseSmartText.h"
#include "lib/text/localisation/LocalisationManager.h"

using namespace VOSK::Online;

VELMORA_TYPE(KittenGrowUpScreen)

namespace {

Handle<Sanctuary3DScreen> Home() {
    return GameContext::Instance()->Sanctuary3DScreen;
}

}  // namespace

void KittenGrowUpScreen::Describe(Type<KittenGrowUpScreen>& type) {
    type.Base<VOSKUIScreen>()
        .Required("catAgent", &KittenGrowUpScreen::m_catAgent)
        .Optional("catComposite", &KittenGrowUpScreen::m_catComposite)
        .Optional("screenAnimator", &KittenGrowUpScreen::m_screenAnimator)
        .Required("extendTimerParent", &KittenGrowUpScreen::m_extendTimerParent)
        .Required("growUpParent", &KittenGrowUpScreen::m_growUpParent)
        .Required("environmentCamera", &KittenGrowUpScreen::m_environmentCamera)
        .Optional("extendTimerText", &KittenGrowUpScreen::m_extendTimerText)
        .Optional("kittenBlendShapeCurve", &KittenGrowUpScreen::m_kittenBlendShapeCurve)
        .Optional("kittenBlendShapeTime", &KittenGrowUpScreen::m_kittenBlendShapeTime)
        .Optional("kittenScaleCurve", &KittenGrowUpScreen::m_kittenScaleCurve)
        .Optional("kittenScaleTime", &KittenGrowUpScreen::m_kittenScaleTime)
        .Optional("postGrowUpDelay", &KittenGrowUpScreen::m_postGrowUpDelay)
        .Method("StartGrowUp", &KittenGrowUpScreen::StartGrowUp)
        .Method("ExtendTimer", &KittenGrowUpScreen::ExtendTimer);
}

bool KittenGrowUpScreen::ExtendTimerEligible() const {
    // The limit is exclusive: with a limit of 1, a kitten extended 0 times passes and one extended
    // once does not. A video must also be ready to play.
    return m_shownCatData &&
           m_shownCatData->KittenTimerExtended() < BalancingSettings::Current().IVISettings.IVIKittenExtensionLimit &&
           AdvertisingManager::IsVideoAvailable(VideoPlacement);
}

void KittenGrowUpScreen::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIScreen::OnViewEnter(viewEnterParams);
    const auto params = std::dynamic_pointer_cast<EnterParams>(viewEnterParams);
    // Missing parameters give null, and the screen then hides the agent and both choices instead
    // of failing.
    m_shownCatData = params ? VOSKUser::Current()->GetCat(params->SelectedCatID) : nullptr;
    m_growingUp = false;
    m_catAgent->Object().SetActive(m_shownCatData != nullptr);
    if (m_shownCatData) {
        m_catAgent->Initialise(m_shownCatData);
        m_catAgent->SetCanPet(true);
        if (m_catComposite) m_catComposite->Show(m_shownCatData, false);
    }
    // Worked out once for the visit; a video that becomes available later does not bring the panel
    // up.
    const bool eligible = ExtendTimerEligible();
    m_extendTimerParent->SetActive(eligible);
    m_growUpParent->SetActive(m_shownCatData != nullptr);
    if (eligible) {
        ShowExtensionLength();
        LocalisationManager::OnLanguageChangedEvent().Subscribe(this, &KittenGrowUpScreen::ShowExtensionLength);
    }
    if (eligible) SendExtendCTA(ANXTracking::CTAType::Impression);
    m_environmentCamera->SetEnabled(true);
    // Both are undone on the way out, the camera in PreExitCoroutine and the cats in ResetCat.
    if (Home()) {
        Home()->GetCamera()->SetEnabled(false);
        Home()->SetAllCatsVisible(false);
    }
    StartRoutine(WaitForStairs());
}

void KittenGrowUpScreen::ShowExtensionLength() {
    if (!m_extendTimerText) return;
    m_extendTimerText->UpdateParameters(
        Utils::GetTimeString(BalancingSettings::Current().IVISettings.IVIKittenExtensionAmount, false, false));
}

Routine KittenGrowUpScreen::WaitForStairs() {
    // Passes at once when there is no sanctuary. The still is taken only after the sanctuary is
    // ready, the stairs are enabled and one more frame has gone by.
    co_await WaitUntil([] { return !Home() || Home()->SanctuaryReady(); });
    co_await WaitUntil([] { return StairsManager::StairsEnabled(); });
    co_await NextFrame();
    // The environment camera was turned on in OnViewEnter to cover these waits; from here the
    // frozen picture stands in for it.
    m_environmentCamera->SetEnabled(false);
    RenderTextureScreen::Clear();
    RenderTextureScreen::FreezeBackground(m_environmentCamera);
}

void KittenGrowUpScreen::OnFocusRegained() {
    VOSKUIScreen::OnFocusRegained();
    // Freezes the background and turns the sanctuary camera off again, whatever a view on top did
    // with them in the meantime.
    RenderTextureScreen::FreezeBackground(m_environmentCamera);
    if (Home()) Home()->GetCamera()->SetEnabled(false);
}

// The back action lands here too, so going back grows the kitten up. The flag is set before the
// routine starts, which makes a second press or a call to ExtendTimer do nothing.
void KittenGrowUpScreen::StartGrowUp() {
    if (m_growingUp || !m_shownCatData) return;
    m_extendTimerParent->SetActive(false);
    m_growUpParent->SetActive(false);
    m_growingUp = true;
    StartRoutine(GrowUpRoutine());
}

Routine KittenGrowUpScreen::GrowUpRoutine() {
    // Held through the request and the morph. A refusal releases it below; after a success
    // ResetCat does so on exit.
    m_catAgent->SetBlockUpdates(true);
    bool grown = false;
    {
        const EnableInputScope blockInput(
            false, Format("KittenGrowUpScreen: Growing up Cat[{0},{1}]", m_shownCatData->ID(), m_shownCatData->Name()),
            true, 0.2f);
        grown = co_await GetService<VOSKCatService>()->GrowUp(m_shownCatData->ID());
    }
    // A refusal restores the grow-up choice and clears the flag, so the player can try again; the
    // video panel stays hidden.
    if (!grown) {
        m_growUpParent->SetActive(true);
        m_catAgent->SetBlockUpdates(false);
        m_growingUp = false;
        co_return;
    }
    // The portraits and the kitten's entry are dropped only after the server has confirmed, so a
    // refused request leaves both as they were.
    if (const auto portraits = CatPortraitManager::Instance()) portraits->FlushPortraits(*m_shownCatData);
    VOSKUser::Current()->ForgetKitten(*m_shownCatData);
    if (m_screenAnimator) m_screenAnimator->SetTrigger("GrowUp");
    if (const auto& cat = m_catAgent->GetAnimator(); cat && cat->HasParameter("GrowUp")) cat->SetTrigger("GrowUp");
    // The callbacks capture this handle by value and test it on each step, since the look may be
    // gone before the tweens end. Both tweens are inserted at time 0 and so run side by side, each
    // from its kitten value to 1.
    const Handle<CatVisualsMaterial> look = m_catAgent->GetCatVisualsMaterial();
    // Both write after the animators and the look's own kitten state, so the morph is what is seen.
    Tween::Sequence(this)
        .Insert(0, Tween::Value(this, CatVisualsMaterial::KITTEN_BLENDSHAPE, 1.0f, m_kittenBlendShapeTime,
                                [look](float weight) {
                                    if (look) look->SetKittenBlendShape(weight);
                                })
                       .SetEase(m_kittenBlendShapeCurve))
        .Insert(0, Tween::Value(this, CatVisualsMaterial::KITTEN_SCALE, 1.0f, m_kittenScaleTime,
                                [look](float scale) {
                                    if (look) look->SetScale(scale);
                                })
                       .SetEase(m_kittenScaleCurve))
        .SetUpdateLate();
    // Waits for the longer of the two tweens, then the closing delay. With the default values that
    // is max(2.5, 2.5) + 3 = 5.5 seconds before the screen returns.
    co_await WaitSeconds(std::max(m_kittenScaleTime, m_kittenBlendShapeTime));
    co_await WaitSeconds(m_postGrowUpDelay);
    m_growingUp = false;
    ReturnToPreviousScreen();
}

void KittenGrowUpScreen::SendExtendCTA(ANXTracking::CTAType type) {
    ANXTracking::SendCTAEvent(type, ANXTracking::CTACategory::IVI, "extendkitten");
}

void KittenGrowUpScreen::ExtendTimer() {
    if (m_growingUp) return;
    SendExtendCTA(ANXTracking::CTAType::Click);
    // A launch that returns false is handled like a video that was not watched to its end. The
    // click has been tracked by then in either case.
    if (!AdvertisingManager::LaunchIVI(VideoPlacement, [this](bool watched) { OnEndIVI(watched); })) {
        OnEndIVI(false);
    }
}

void KittenGrowUpScreen::OnEndIVI(bool watched) {
    // Hidden whatever the outcome, and only OnViewEnter shows it again, so a failed video leaves
    // growing up as the choice for the rest of the visit.
    m_extendTimerParent->SetActive(false);
    if (!watched) {
        Utils::LaunchErrorPopup(Error::UnsuccessfulIVIPlay);
        return;
    }
    m_growUpParent->SetActive(false);
    StartRoutine(ExtendTimerRoutine());
}

Routine KittenGrowUpScreen::ExtendTimerRoutine() {
    bool extended = false;
    {
        const EnableInputScope blockInput(false, "KittenGrowUpScreen: Extend Kitten Timer", false, 0.5f);
        extended = co_await GetService<VOSKCatService>()->ExtendKittenTimer(m_shownCatData->ID());
    }
    // Either way the player goes back, with no button left to press: a kitten that was not extended comes back to
    // grow up when the sanctuary next checks its time.
    if (!extended) Log::Warning(LogID::BREEDING, "The kitten timer of cat {0} was not extended", m_shownCatData->ID());
    co_await NextFrame();
    // Closes the series of impression and click, and only when the server granted the extension,
    // not merely for a watched video.
    if (extended) SendExtendCTA(ANXTracking::CTAType::Conversion);
    ReturnToPreviousScreen();
}

Task<> KittenGrowUpScreen::PreExitCoroutine() {
    // The order matters: the cats and the camera are switched back only after the frame's outro
    // has finished, and the intro starts once the sanctuary is in view again. Without a frame the
    // wait ends at once.
    co_await VOSKUIScreen::PreExitCoroutine();
    if (Frame()) Frame()->PlayOutroAnimManual();
    co_await WaitWhile([] { return Frame() && Frame()->OutroAnimPlaying(); });
    ResetCat();
    if (Home()) Home()->GetCamera()->SetEnabled(true);
    RenderTextureScreen::Clear();
    if (Frame()) Frame()->PlayIntroAnimManual();
}

void KittenGrowUpScreen::ResetCat() {
    m_catAgent->SetBlockUpdates(false);
    if (const auto look = m_catAgent->GetCatVisualsMaterial()) {
        look->SetKittenBlendShape(-1);
        look->SetScale(-1);
    }
    // Initialised again from the record, so the agent shows the cat at its present age and not in
    // the middle of the morph.
    if (m_shownCatData) m_catAgent->Initialise(m_shownCatData);
    if (!Home()) return;
    // The sanctuary has its own agent for this cat, found by ID, which needs the same refresh
    // before the cats are made visible again.
    for (const auto& agent : Home()->SanctuaryCats()) {
        if (m_shownCatData && agent && agent->Data() && agent->Data()->ID() == m_shownCatData->ID()) {
            agent->Initialise(m_shownCatData);
        }
    }
    Home()->SetAllCatsVisible(true);
}
