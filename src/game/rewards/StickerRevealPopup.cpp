/*
 * Runs the pack opening as a state machine that taps push forward and routines carry on. Next and
 * the pack animation's callback both lead from OpeningPack into Reveal, which reads the current
 * pack's JSON, fills an element for each pull and ends in WaitingForNext. From there NextPack
 * sends the replacement currency flying and either returns to WaitingToOpen or closes the popup.
 * m_packIndex picks the pack for ShowPack and Reveal, and m_skipRequested is how a tap reaches a
 * reveal that is already running.
 */
#include "game/rewards/StickerRevealPopup.h"

#include "engine/animation/Animator.h"
#include "engine/assets/Type.h"
#include "engine/base/Clock.h"
#include "engine/render/scene/Camera.h"
#include "game/app/GameContext.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/hud/badges/Badges.h"
#include "game/hud/frame/CurrencyFlyUpComponent.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/model/items/ItemViews.h"
#include "lib/backend/core/Helpers.h"
#include "lib/ui/flow/FlowManager.h"

namespace Helpers = Ombrel::Solvane::Helpers;

VELMORA_TYPE(StickerRewardElement)
VELMORA_TYPE(StickerRevealPopup)

void StickerRewardElement::Describe(Type<StickerRewardElement>& type) {
    type.Base<RewardReusableElement>()
        .Optional("currencyElements", &StickerRewardElement::m_currencyElements)
        .Optional("badges", &StickerRewardElement::m_badges);
}

// Only stores the replacement: the sticker stays in view until ShowReplacement is called. Amount
// and type are overwritten each time, since elements are filled again when the popup reopens.
void StickerRewardElement::ShowReward(int pulledItemID, int replacementAmount, CurrencyType replacementType) {
    if (m_badges) m_badges->DisableAll();
    ShowItem(pulledItemID, 1);
    if (m_currencyElements) m_currencyElements->SetActive(false);
    m_replacementAmount = replacementAmount;
    m_replacementType = replacementType;
}

void StickerRewardElement::ShowReplacement() {
    // Unknown marks a pull that came without a replacement. The amount is not tested here, so
    // callers that care about zero check it first.
    if (m_replacementType == CurrencyType::Unknown) return;
    ShowCurrency(m_replacementType, m_replacementAmount);
    if (m_currencyElements) m_currencyElements->SetActive(true);
}

void StickerRevealPopup::Describe(Type<StickerRevealPopup>& type) {
    type.Base<VOSKUIPopup>()
        .Optional("packAnimator", &StickerRevealPopup::m_packAnimator)
        .Required("packComposite", &StickerRevealPopup::m_packComposite)
        .Required("stickerParent", &StickerRevealPopup::m_stickerParent)
        .Required("stickerTemplate", &StickerRevealPopup::m_stickerTemplate)
        .Optional("popupCamera", &StickerRevealPopup::m_popupCamera)
        .Required("duplicateNotice", &StickerRevealPopup::m_duplicateNotice)
        .Optional("timeBeforeStickers", &StickerRevealPopup::m_timeBeforeStickers)
        .Optional("timeBetweenStickers", &StickerRevealPopup::m_timeBetweenStickers)
        .Optional("timeBeforeConvertDuplicates", &StickerRevealPopup::m_timeBeforeConvertDuplicates)
        .Method("Next", &StickerRevealPopup::Next)
        .Method("OnOpenAnimationFinished", &StickerRevealPopup::OnOpenAnimationFinished);
}

void StickerRevealPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    m_params = ParamsAs<StickerRevealParams>(viewEnterParams);
    // An empty parameter object keeps m_params usable for CurrentPack and NextPack. With no packs
    // the states still run through once, then NextPack finds index 1 past a list of 0 and closes.
    if (!m_params) m_params = std::make_shared<StickerRevealParams>();
    m_packIndex = 0;
    m_stickerIndex = 0;
    m_nextPackRunning = false;
    m_skipRequested = false;
    m_duplicateNotice->SetActive(false);
    m_stickerTemplate->Object().SetActive(false);
    for (const auto& element : m_stickerElements) element->Object().SetActive(false);
    ShowPack();
    m_state = State::WaitingToOpen;
}

void StickerRevealPopup::OnViewExit() {
    if (const auto frame = GameContext::Instance()->Frame) frame->SetPauseCurrencyRefresh(false);
    VOSKUIPopup::OnViewExit();
}

// Past the last pack this gives a shared empty value, so callers test IsObject instead of the
// index. Otherwise the reference points into m_params, whose list must stay unchanged while Reveal
// holds it across its waits.
const Json& StickerRevealPopup::CurrentPack() const {
    static const Json none;
    return m_packIndex < m_params->StickerPackResults.size() ? m_params->StickerPackResults[m_packIndex] : none;
}

void StickerRevealPopup::ShowPack() {
    const Json& pack = CurrentPack();
    const int packID = pack.IsObject() ? Helpers::ValueOr(pack, "item_id", -1) : -1;
    // An id that the table does not know leaves the composite as it was.
    if (const auto item = BalancingManager::Get<ItemBalancingData>().GetItemFromID(packID)) {
        m_packComposite->Show(item);
    }
}

void StickerRevealPopup::Next() {
    switch (m_state) {
        case State::WaitingToOpen:
            if (m_packAnimator) m_packAnimator->SetTrigger("OpenPack");
            m_state = State::OpeningPack;
            break;
        case State::OpeningPack: StartReveal(); break;
        case State::ViewingResults: m_skipRequested = true; break;
        case State::WaitingForNext:
            // The state stays WaitingForNext while NextPack waits for the currency flight, so this
            // flag stops a second tap from advancing again. Without it, a double tap on pack 0 of
            // 3 could reach index 2 and pass over pack 1.
            if (m_nextPackRunning) break;
            ++m_packIndex;
            m_nextPackRunning = true;
            StartRoutine(NextPack());
            break;
    }
}

void StickerRevealPopup::OnOpenAnimationFinished() {
    // A tap may have started the reveal already; the late call then finds ViewingResults and does
    // nothing.
    if (m_state == State::OpeningPack) StartReveal();
}

void StickerRevealPopup::StartReveal() {
    if (m_packAnimator) m_packAnimator->SetTrigger("Skip");
    // The state changes at once, so that the animation's own call cannot start a second reveal.
    m_state = State::ViewingResults;
    StartRoutine(Reveal());
}

Routine StickerRevealPopup::WaitFor(float seconds) {
    const float start = Clock::Time();
    while (!m_skipRequested && Clock::Time() - start < seconds) co_await NextFrame();
}

Handle<StickerRewardElement> StickerRevealPopup::ElementAt(size_t index) {
    while (m_stickerElements.size() <= index) {
        m_stickerElements.push_back(Instantiate(m_stickerTemplate, m_stickerParent));
    }
    return m_stickerElements[index];
}

Routine StickerRevealPopup::Reveal() {
    m_skipRequested = false;
    m_state = State::ViewingResults;
    m_duplicateNotice->SetActive(false);
    co_await WaitFor(m_timeBeforeStickers);

    const Json& pack = CurrentPack();
    const Json* pulls = pack.IsObject() ? pack.Find("pulls") : nullptr;
    // Anything but an array counts as no pulls. The conditional yields a temporary list, which the
    // loop keeps alive across its waits.
    for (const Json& pull : pulls && pulls->IsArray() ? pulls->Elements() : Json::Array()) {
        if (!m_skipRequested) co_await WaitFor(m_timeBetweenStickers);
        const int sticker = pull.IsObject() ? Helpers::ValueOr(pull, "sticker", -1) : -1;
        const auto element = ElementAt(m_stickerIndex);
        element->Object().SetActive(true);
        const Json* replacement = pull.IsObject() ? pull.Find("replacement") : nullptr;
        if (!replacement || !replacement->IsObject()) {
            element->ShowReward(sticker, 0, CurrencyType::Unknown);
        } else {
            m_replacementsPending = true;
            const int amount = Helpers::ValueOr(*replacement, "amount", 0);
            const auto type = static_cast<CurrencyType>(Helpers::ValueOr(*replacement, "currency_type", 2));
            element->ShowReward(sticker, amount, type);
            co_await WaitFor(m_timeBeforeConvertDuplicates);
            element->ShowReplacement();
            m_duplicateNotice->SetActive(true);
        }
        ++m_stickerIndex;
    }

    if (m_replacementsPending) {
        co_await WaitFor(m_timeBeforeConvertDuplicates);
        m_replacementsPending = false;
        for (const auto& element : m_stickerElements) {
            if (element->ReplacementAmount() > 0) element->ShowReplacement();
        }
    }
    if (m_packAnimator) m_packAnimator->SetTrigger("RevealFinished");
    m_skipRequested = false;
    // Set last, so that a tap up to this point counts as a skip and not as a call for the next
    // pack.
    m_state = State::WaitingForNext;
}

Routine StickerRevealPopup::NextPack() {
    int premium = 0;
    std::vector<Vec2> starts;
    for (const auto& element : m_stickerElements) {
        // Elements of earlier packs are still in the list, hidden but with their amounts, and must
        // not be counted again. Active duplicates of 5 and 10 give a premium of 15 with two start
        // points.
        if (!element->Object().IsActiveSelf() || element->ReplacementAmount() <= 0) continue;
        element->ShowReplacement();
        premium += element->ReplacementAmount();
        starts.push_back(Vec2(element->Object().Position()));
    }
    const auto frame = GameContext::Instance()->Frame;
    if (premium > 0 && frame && frame->CurrencyFlyUpComponent()) {
        CurrencyFlyUpComponent::EnterParams flight;
        flight.Payouts[CurrencyType::Premium] = {premium, starts};
        flight.OriginalScreenCamera = m_popupCamera;
        frame->CurrencyFlyUpComponent()->LaunchCurrencies(flight);
        co_await WaitWhile([frame] { return frame && frame->CurrencyFlyUpComponent()->CurrencyAnimationInProgress(); });
    }
    m_nextPackRunning = false;

    // Next has already advanced the index, so after the last pack it equals the size.
    if (m_packIndex >= m_params->StickerPackResults.size()) {
        FlowManager::Instance()->ClosePopup();
        co_return;
    }
    for (const auto& element : m_stickerElements) element->Object().SetActive(false);
    m_duplicateNotice->SetActive(false);
    ShowPack();
    if (m_packAnimator) m_packAnimator->SetTrigger("NewPack");
    m_state = State::WaitingToOpen;
}
