/*
 * Puts the dialogs around giving cats away on screen: one asks for confirmation, one thanks the
 * player and leads into the reward, and a button sends visiting cats home for a cost. The confirm
 * popup sends no request itself; it reports the answer through the callbacks in its enter params.
 * The success popup builds its sentence from random key numbers, keeps them for the visit and
 * renders them again when the language changes. The visitor button checks the cost, then runs a
 * routine that waits for the server before it refreshes the screens.
 */
#include "game/breeding/cats/rehome/RehomePopups.h"

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/base/Random.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/app/GameContext.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/BalancingData.h"
#include "game/balancing/economy/CostTables.h"
#include "game/balancing/economy/ReceivedReward.h"
#include "game/breeding/NurseryScreen.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/services/CatServices.h"
#include "game/hud/costs/CostContainerComposite.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/hud/helpers/CostUtils.h"
#include "game/model/VOSKUser.h"
#include "game/model/VOSKUserComposite.h"
#include "game/model/cats/CatComposite.h"
#include "game/rewards/RewardManager.h"
#include "lib/content/audio/AudioManager.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/text/localisation/LocalisationManager.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(RehomePopup)
VELMORA_TYPE(RehomeSuccessPopup)
VELMORA_TYPE(ReleaseAllVisitorsButton)
VELMORA_TYPE(ReleaseVisitorComponent)
VELMORA_TYPE(ReleaseVisitorPopup)

namespace {

std::string Translate(std::string_view key) {
    return LocalisationManager::Instance()->Translate(std::string(key));
}

// Fills the numbers into the key first, so `Translate(THANKS, 3)` looks up "rehoming.thanks_3".
// The inner call has a single argument, for which the non-template overload wins, so this does not
// call itself.
template <class... Args>
std::string Translate(std::string_view keyFormat, const Args&... arguments) {
    return Translate(Format(keyFormat, arguments...));
}

}  // namespace

void RehomePopup::Describe(Type<RehomePopup>& type) {
    type.Base<VOSKUIPopup>()
        .Required("catCompositeEntries", &RehomePopup::m_catCompositeEntries)
        .Optional("userComposite", &RehomePopup::m_userComposite)
        .Required("warningText", &RehomePopup::m_warningText)
        .Optional("increaseButton", &RehomePopup::m_increaseButton)
        .Method("OnRehomeClicked", &RehomePopup::OnRehomeClicked)
        .Method("OnIncreaseClicked", &RehomePopup::OnIncreaseClicked);
}

// Throws when the params are missing, of another type or without a cat, so the code after the
// check can rely on `cats.front()`.
void RehomePopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    m_enterParams = ParamsAs<EnterParams>(viewEnterParams);
    if (!m_enterParams || m_enterParams->Cats.empty()) throw std::invalid_argument("RehomePopup needs a cat");
    const auto& cats = m_enterParams->Cats;
    // Grows the row of portraits by cloning the first entry under the same parent: one entry and
    // three cats make two clones. The layout must therefore bind at least one entry.
    while (m_catCompositeEntries.size() < cats.size()) {
        const auto& first = m_catCompositeEntries.front();
        m_catCompositeEntries.push_back(first->Object().Clone(first->Object().Parent())->GetComponent<CatComposite>());
    }
    // Entries are added but not removed here, so those beyond the number of cats are switched off
    // rather than left showing an earlier cat.
    for (size_t entry = 0; entry < m_catCompositeEntries.size(); ++entry) {
        const auto& composite = m_catCompositeEntries[entry];
        composite->Object().SetActive(entry < cats.size());
        if (entry < cats.size()) composite->Show(cats[entry]);
    }
    if (m_userComposite && VOSKUser::Current()) m_userComposite->Show(*VOSKUser::Current());
    // The message has room for one name, and takes that of the first cat even when several are
    // listed.
    m_warningText->SetText("rehoming.confirm_message", cats.front()->Name());
    if (m_increaseButton) m_increaseButton->SetActive(m_enterParams->OnIncrease != nullptr);
}

// The local copy shares ownership of the params, so the callback stays alive even if closing the
// popup lets go of the member. The popup closes before the callback runs, so whatever that opens
// comes after the close.
void RehomePopup::OnRehomeClicked() {
    const auto params = m_enterParams;
    ClosePopup();
    if (params && params->OnRehome) params->OnRehome();
}

void RehomePopup::OnIncreaseClicked() {
    const auto params = m_enterParams;
    ClosePopup();
    if (params && params->OnIncrease) params->OnIncrease();
}

void RehomeSuccessPopup::Describe(Type<RehomeSuccessPopup>& type) {
    using Self = RehomeSuccessPopup;
    type.Base<VOSKUIPopup>()
        .Required("catComposite", &Self::m_catComposite)
        .Required("costContainerComposite", &Self::m_costContainerComposite)
        .Required("userXPRewardText", &Self::m_userXPRewardText)
        .Optional("onEnterViewSFX", &Self::m_onEnterViewSFX)
        .Names("sound")
        .Required("subtitleText", &Self::m_subtitleText)
        .Required("centralText", &Self::m_centralText)
        .Required("thanksText", &Self::m_thanksText)
        .Optional("portraitBGCamera", &Self::m_portraitBGCamera)
        .Method("CollectOnClick", &Self::CollectOnClick);
}

// `Draw(4)` gives 1, 2 or 3. A bound of 1 would leave the range empty, so it is answered without
// touching the random generator.
int RehomeSuccessPopup::Draw(int bound) {
    return bound <= 1 ? 1 : Random::Shared().Range(1, bound);
}

// Draws the type first, because it decides the bounds of the other two numbers. Type 2, for
// example, always has text 1 and an object from 1 to 6, which leads to keys such as
// "rehoming.message_2_text_1" and "rehoming.message_2_object_6".
RehomeSuccessPopup::Message RehomeSuccessPopup::DrawMessage() {
    // One row per message type, text bound before object bound. The type runs from 1 to
    // `MAX_TOTAL_PARAMS` - 1, so a new type needs both a row here and a higher maximum, or the
    // index below leaves the array.
    static constexpr std::array<std::pair<int, int>, 3> Bounds{{{MAX_MESSAGE_PARAM1_TEXT, MAX_MESSAGE_PARAM1_OBJECT},
                                                                {MAX_MESSAGE_PARAM2_TEXT, MAX_MESSAGE_PARAM2_OBJECT},
                                                                {MAX_MESSAGE_PARAM3_TEXT, MAX_MESSAGE_PARAM3_OBJECT}}};
    Message message;
    message.Type = Draw(MAX_TOTAL_PARAMS);
    const auto [textBound, objectBound] = Bounds[message.Type - 1];
    message.Text = Draw(textBound);
    message.Object = Draw(objectBound);
    return message;
}

void RehomeSuccessPopup::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIPopup::OnViewEnter(viewEnterParams);
    const auto params = ParamsAs<EnterParams>(viewEnterParams);
    if (!params || !params->Cat) throw std::invalid_argument("RehomeSuccessPopup needs the rehomed cat");
    m_cat = params->Cat;
    m_reward = params->ReceivedReward;
    // The earned amounts are those of the reward, which the rehoming request brought back.
    const int coins = m_reward && m_reward->SoftCurrency > 0 ? m_reward->SoftCurrency : params->SCEarned;
    // A zero in the reward counts as absent: with an XP of 0 there and 15 in the params, 15 is
    // shown.
    const int followers = m_reward && m_reward->XP > 0 ? m_reward->XP : params->UserXPEarned;

    if (m_portraitBGCamera) m_portraitBGCamera->SetActive(true);
    m_catComposite->Show(m_cat);
    m_costContainerComposite->SetCostData(CurrencyType::Soft, coins);
    m_userXPRewardText->Object().SetActive(followers > 0);
    if (followers > 0) m_userXPRewardText->SetNumbers("<img=Followers/> {0:N0}", {followers});
    // Forgets the numbers of an earlier visit before the text is set, so that each visit draws a
    // new sentence.
    m_flavour.reset();
    m_thanks.reset();
    SetFlavourText();
    // Unsubscribing first keeps it to one subscription if the view is entered again without an
    // exit in between.
    LocalisationManager::OnLanguageChangedEvent().Unsubscribe(this, &RehomeSuccessPopup::SetFlavourText);
    LocalisationManager::OnLanguageChangedEvent().Subscribe(this, &RehomeSuccessPopup::SetFlavourText);
    if (!m_onEnterViewSFX.empty()) AudioManager::Instance()->PlayOneShot(m_onEnterViewSFX);
}

void RehomeSuccessPopup::OnViewExit() {
    VOSKUIPopup::OnViewExit();
    LocalisationManager::OnLanguageChangedEvent().Unsubscribe(this, &RehomeSuccessPopup::SetFlavourText);
}

// Also runs as the handler for language changes. English is pieced together from separately
// translated fragments; other languages use whole generic sentences, so they need no verb, object
// or message numbers.
void RehomeSuccessPopup::SetFlavourText() {
    if (!m_cat) return;
    if (LocalisationManager::Instance()->CurrentLanguage() != "english") {
        m_subtitleText->SetText(
            LocalisationManager::Instance()->TranslateWithParameter(std::string(NON_ENG_TOP), {m_cat->Name()}));
        m_centralText->SetText(Translate(NON_ENG_MID));
        // Both branches share this number, so switching language keeps the same thanks line.
        if (!m_thanks) m_thanks = Draw(MAX_THANKS);
        m_thanksText->SetText(Translate(THANKS, *m_thanks));
        return;
    }
    if (!m_flavour) {
        // In the order that the numbers have always been drawn in.
        const int verb = Draw(MAX_HOME_VERB);
        const int object = Draw(MAX_HOME_OBJECT);
        m_flavour = Flavour{verb, object, DrawMessage()};
    }
    // With verb 2 and object 5 the subtitle is the cat's name followed by the texts of
    // "rehoming.home_verb_2" and "rehoming.home_object_5".
    const auto& [verb, object, message] = *m_flavour;
    m_subtitleText->SetText(
        Format(SENTENCE_FORMAT, m_cat->Name(), Translate(HOME_VERB, verb), Translate(HOME_OBJECT, object)));
    m_centralText->SetText(Format(SENTENCE_FORMAT, Translate(MESSAGE_THEY),
                                  Translate(MESSAGE_TEXT, message.Type, message.Text),
                                  Translate(MESSAGE_OBJECT, message.Type, message.Object)));
    if (!m_thanks) m_thanks = Draw(MAX_THANKS);
    m_thanksText->SetText(Translate(THANKS, *m_thanks));
}

// Waits for the reward flow to end before it refreshes the currencies and closes; without a reward
// it goes straight on to closing.
Routine RehomeSuccessPopup::CollectOnClick() {
    if (m_reward) co_await RewardManager::WaitForRewardFlow(*m_reward);
    if (m_portraitBGCamera) m_portraitBGCamera->SetActive(false);
    if (const auto& frame = GameContext::Instance()->Frame) frame->RefreshCurrencies();
    ClosePopup();
}

void ReleaseAllVisitorsButton::Describe(Type<ReleaseAllVisitorsButton>& type) {
    type.Required("costComposite", &ReleaseAllVisitorsButton::m_costComposite)
        .Optional("triggerBack", &ReleaseAllVisitorsButton::m_triggerBack)
        .Method("ReleaseVisitors", &ReleaseAllVisitorsButton::ReleaseVisitors);
}

// Without a cost entry the composite keeps what it showed before.
void ReleaseAllVisitorsButton::ShowCost() {
    if (const auto cost = BalancingData::InUse().Get<CostsBalancingData>().GetCostData("Release_Visitor")) {
        m_costComposite->SetCostData(Utils::MakeCostContainer(*cost));
    }
}

// Checks the same cost entry that `ShowCost` displays. If the player can't afford it, the helper
// has opened its own popup and no request is sent.
void ReleaseAllVisitorsButton::ReleaseVisitors() {
    if (Utils::LaunchPopupIfCantAffordCosts(Json::Object{}, std::string("Release_Visitor"))) return;
    StartRoutine(ReleaseVisitors_Async());
}

Routine ReleaseAllVisitorsButton::ReleaseVisitors_Async() {
    {
        // Lives only in this inner block, so the scope ends as soon as the call is over and does
        // not extend over the refresh and the closing below.
        const EnableInputScope blockInput(false, "Releasing visitor", true, 0);
        co_await VOSK::Online::GetService<VOSK::Online::VOSKGuestCatService>()->ReleaseAllVisitorCats();
    }
    // Whether or not the server took the request, its guest-cat messages have said who is still visiting.
    if (const auto& nursery = GameContext::Instance()->NurseryScreen) nursery->RefreshUI();
    ShowCost();
    // The button is a plain component inside some view, so it closes the popup through the flow
    // manager.
    if (m_triggerBack) FlowManager::Instance()->ClosePopup();
}

void ReleaseVisitorPopup::Describe(Type<ReleaseVisitorPopup>& type) {
    type.Base<VOSKUIPopup>();
}

void ReleaseVisitorComponent::Describe(Type<ReleaseVisitorComponent>& type) {
    type.Base<RestrictedCatSexComponent>().Method("ReleaseCat", &ReleaseVisitorComponent::ReleaseCat);
}

void ReleaseVisitorComponent::Show(const CatPtr& cat) {
    if (CanShow(cat)) m_catData = cat;
}

// The trigger carries no cat: the release it leads to covers all visitors together.
void ReleaseVisitorComponent::ReleaseCat() {
    FlowManager::Instance()->Trigger("ReleaseVisitor");
}
