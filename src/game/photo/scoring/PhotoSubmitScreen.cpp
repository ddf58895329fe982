#include "game/photo/scoring/PhotoSubmitScreen.h"

#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/base/Clock.h"
#include "engine/canvas/graphics/RawImage.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/input/EnableInputScope.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/CurrencyType.h"
#include "game/balancing/content/PhotoTables.h"
#include "game/balancing/content/SagaTables.h"
#include "game/balancing/content/SkillTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/balancing/economy/RewardTables.h"
#include "game/balancing/settings/BalancingSettings.h"
#include "game/breeding/cats/views/CatSkillViews.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/hud/costs/CostContainerComposite.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/model/RefillEnergyParams.h"
#include "game/model/VOSKUser.h"
#include "game/model/cats/CatComposite.h"
#include "game/photo/scoring/PhotoManager.h"
#include "game/photo/scoring/PhotoRewardOffer.h"
#include "game/progression/SagaMapManager.h"
#include "game/rewards/ReceivedReward.h"
#include "game/rewards/RewardManager.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/text/components/LocaliseSmartText.h"
#include "lib/ui/flow/FlowManager.h"
#include "lib/ui/widgets/images/ImageSlicedFilled.h"

using namespace VOSK::Online;
using Source = PhotoRequirement::RequirementSource;

VELMORA_TYPE(PhotoSubmitScreen)

void PhotoSubmitScreen::Describe(Type<PhotoSubmitScreen>& type) {
    type.Base<VOSKUIScreen>()
        .Required("photo", &PhotoSubmitScreen::m_photo)
        .Required("submitButton", &PhotoSubmitScreen::m_submitButton)
        .Required("backButton", &PhotoSubmitScreen::m_backButton)
        .Required("energyCost", &PhotoSubmitScreen::m_energyCost)
        .Required("scorePanel", &PhotoSubmitScreen::m_scorePanel)
        .Required("tagDisplay", &PhotoSubmitScreen::m_tagDisplay)
        .Required("tagName", &PhotoSubmitScreen::m_tagName)
        .Required("tagScore", &PhotoSubmitScreen::m_tagScore)
        .Required("likesText", &PhotoSubmitScreen::m_likesText)
        .Required("gradeText", &PhotoSubmitScreen::m_gradeText)
        .Required("gradeBar", &PhotoSubmitScreen::m_gradeBar)
        .Required("skillContinueButton", &PhotoSubmitScreen::m_skillContinueButton)
        .Required("continueButton", &PhotoSubmitScreen::m_continueButton)
        .Required("savedText", &PhotoSubmitScreen::m_savedText)
        .Optional("skillSlots", &PhotoSubmitScreen::m_skillSlots)
        .Optional("gradeMarkPositions", &PhotoSubmitScreen::m_gradeMarkPositions)
        .Optional("barOverfillPercentage", &PhotoSubmitScreen::m_barOverfillPercentage)
        .Optional("tagDisplayTime", &PhotoSubmitScreen::m_tagDisplayTime)
        .Optional("barFillSpeed", &PhotoSubmitScreen::m_barFillSpeed)
        .Optional("tagBetweenDelay", &PhotoSubmitScreen::m_tagBetweenDelay)
        .Method("OnSubmitButton", &PhotoSubmitScreen::OnSubmitButton)
        .Method("OnTap", &PhotoSubmitScreen::OnTap);
}

void PhotoSubmitScreen::OnCreate() {
    VOSKUIScreen::OnCreate();
    GameContext::Instance()->PhotoSubmitScreen = this;
}

void PhotoSubmitScreen::OnViewEnter(const ViewParams& viewEnterParams) {
    VOSKUIScreen::OnViewEnter(viewEnterParams);
    m_enterParams = std::dynamic_pointer_cast<EnterParams>(viewEnterParams);
    if (!m_enterParams) m_enterParams = std::make_shared<EnterParams>();
    const auto& requirements = GameContext::Instance()->PhotoRequirementManager;
    m_photoRequirement =
        requirements && !requirements->Requirements().empty() ? requirements->Requirements().front() : nullptr;
    m_photoCats = m_enterParams->UserCats;
    m_catIDs.clear();
    for (const CatPtr& cat : m_photoCats) {
        if (cat) m_catIDs.push_back(cat->ID());
    }
    m_itemIDs.clear();
    for (const ItemPtr& item : m_enterParams->UserItems) {
        if (item) m_itemIDs.push_back(item->ID);
    }
    m_screenState = ScreenStates::INTRO;
    m_submitting = m_waitForTap = m_exiting = false;
    m_total = 0;
    m_submitPhotoData = nullptr;
    m_activeSkillsUsed.clear();
    if (const auto& frame = GameContext::Instance()->Frame) frame->SetPauseCurrencyRefresh(true);

    m_photo->SetTexture(m_enterParams->PhotoTexture);
    const bool node = m_photoRequirement && m_photoRequirement->Source == Source::PhotoNode;
    m_energyCost->SetCostData(CurrencyType::PhotoEnergy,
                              node ? BalancingSettings::Current().PhotoSettings.SubmitEnergyCost : 0);
    m_energyCost->Object().SetActive(node);
    m_scorePanel->SetActive(false);
    m_tagDisplay->SetActive(false);
    m_skillContinueButton->SetActive(false);
    m_continueButton->SetActive(false);
    m_savedText->SetActive(false);
    m_gradeText->Object().SetActive(false);
    m_gradeBar->SetFillAmount(0);
    SetLikes(0);
    ShowButtons(true);
    if (m_enterParams->AutoSubmit) StartRoutine(AutoSubmitRoutine());
}

// Once the screen is in, so that a popup it opens is not lost in its transition.
Routine PhotoSubmitScreen::AutoSubmitRoutine() {
    ShowButtons(false);
    co_await WaitWhile([] { return FlowManager::Instance()->IsTransitioning(); });
    OnSubmitButton();
}

void PhotoSubmitScreen::OnViewExit() {
    VOSKUIScreen::OnViewExit();
    if (const auto& frame = GameContext::Instance()->Frame) {
        frame->SetPauseCurrencyRefresh(false);
        frame->SetPauseXPRefresh(false);
    }
}

void PhotoSubmitScreen::PerformCustomBackBehaviour() {
    if (m_submitPhotoData || m_submitting) {
        OnTap();
        return;
    }
    ReturnToPreviousScreen();
}

void PhotoSubmitScreen::ShowButtons(bool shown) const {
    m_submitButton->SetActive(shown);
    m_backButton->SetActive(shown);
}

void PhotoSubmitScreen::SetLikes(int likes) const {
    m_likesText->SetText("submit.likes", likes);
}

void PhotoSubmitScreen::FillBar(int likes) const {
    const float fraction = static_cast<float>(likes) / static_cast<float>(m_maxScore);
    m_gradeBar->SetFillAmount(m_gradeScale ? m_gradeScale->FindNonLinearPosition(fraction) : fraction);
}

void PhotoSubmitScreen::EnableSkillButtons(bool enable) const {
    for (const auto& slot : m_skillSlots) {
        const auto skill = slot->Object().GetComponentInChildren<CatSkillComponent>();
        if (!skill) continue;
        const auto& shown = skill->ShownSkill();
        skill->EnableButton(enable && shown && shown->SkillData() && shown->SkillLevel() >= 1);
    }
}

bool PhotoSubmitScreen::ActivateSkill(int catID, const CatSkillData& skill) {
    if (!m_waitForTap || m_currentTagIndex < 0) return false;
    EnableSkillButtons(false);
    m_waitForTap = false;
    // A cat without the skill, or too young for it, has nothing to use.
    if (!skill.SkillData() || skill.SkillLevel() < 1) return false;
    const auto result = m_calculator.ActivateSkill(*skill.SkillData(), m_currentTagIndex);
    if (result.applied) m_activeSkillsUsed.push_back({catID, skill.SkillData()->ID, m_currentTagIndex});
    return result.applied;
}

void PhotoSubmitScreen::OnSubmitButton() {
    ShowButtons(false);
    if (m_submitting) return;
    if (m_photoRequirement && m_photoRequirement->Source == Source::PhotoNode) {
        UserEnergy& energy = VOSKUser::Current()->Energy();
        energy.RefreshEnergy();
        const auto photo = energy.GetEnergyState(EnergyType::Photo);
        if (!photo || photo->Amount < BalancingSettings::Current().PhotoSettings.SubmitEnergyCost) {
            Trigger("RefillEnergy", std::make_shared<RefillEnergyParams>(EnergyType::Photo));
            ShowButtons(true);
            return;
        }
    }
    m_submitting = true;
    StartRoutine(PayEnergyCostAndSubmitRoutine());
}

void PhotoSubmitScreen::OnTap() {
    if (m_waitForTap) {
        m_waitForTap = false;
        return;
    }
    if (!m_photoRequirement) {
        m_exiting = true;
        return;
    }
    if (m_screenState == ScreenStates::GRADING && !m_exiting) {
        m_exiting = true;
        m_continueButton->SetActive(false);
        StartRoutine(LaunchRewardFlow());
    }
}

PhotoSubmitScreen::Photo PhotoSubmitScreen::MakePhoto() const {
    return {m_catIDs, m_itemIDs, m_photoRequirement ? m_photoRequirement->SubmissionID : "",
            m_enterParams->PhotoData ? m_enterParams->PhotoData->ToJson() : "{}"};
}

void PhotoSubmitScreen::FillTagLists() const {
    PackedPhotoData* record = m_enterParams->PhotoData.get();
    if (!record) return;
    record->RequiredTagIds.clear();
    record->OptionalTagIds.clear();
    record->CompletedTagIds.clear();
    const auto active = PhotoRequirementManager::ActiveRequirement();
    if (!active) return;
    record->RequiredTagIds = active->RequiredTags;
    record->OptionalTagIds = active->OptionalTags;
    for (const int tag : m_enterParams->PhotoTags) {
        const bool wanted = std::ranges::find(active->RequiredTags, tag) != active->RequiredTags.end() ||
                            std::ranges::find(active->OptionalTags, tag) != active->OptionalTags.end();
        if (wanted && std::ranges::find(record->CompletedTagIds, tag) == record->CompletedTagIds.end()) {
            record->CompletedTagIds.push_back(tag);
        }
    }
}

Routine PhotoSubmitScreen::PayEnergyCostAndSubmitRoutine() {
    FillTagLists();
    if (!m_photoRequirement) {
        co_await OrphanRoutine();
    } else if (m_photoRequirement->Source == Source::PhotoNode) {
        co_await PhotoNodeStartRoutine();
    } else {
        // TODO(events): a photo event's prompt goes to events/submit_photo.
        Log::Error(LogID::PHOTO, "Unsupported photo requirement source: {0}", EnumName(m_photoRequirement->Source));
        ShowButtons(true);
    }
    m_submitting = false;
}

Routine PhotoSubmitScreen::OrphanRoutine() {
    {
        const EnableInputScope blockInput(false, "PhotoSubmitScreen: submit photo", true);
        co_await GetService<VOSKPhotoService>()->SubmitPhoto(MakePhoto().photoJson, "");
    }
    m_exiting = false;
    m_savedText->SetActive(true);
    m_continueButton->SetActive(true);
    co_await WaitUntil([this] { return m_exiting; });
    Trigger("GoToSanctuary");
}

Routine PhotoSubmitScreen::PhotoNodeStartRoutine() {
    PhotoScoringCalculator::SubmitPhotoData reply;
    {
        const EnableInputScope blockInput(false, "PhotoSubmitScreen: submit photo start");
        reply = co_await GetService<VOSKPhotoNodeService>()->SubmitPhotoStart(MakePhoto());
    }
    if (!reply.Successful) {
        ShowButtons(true);
        co_return;
    }
    m_submitPhotoData = std::make_shared<PhotoScoringCalculator::SubmitPhotoData>(std::move(reply));
    m_calculator.SetSubmitPhotoData(m_submitPhotoData);
    PhotoScoringCalculator::SortForSkills(m_photoCats);
    for (size_t slot = 0; slot < m_skillSlots.size(); ++slot) {
        const bool shown = slot < m_photoCats.size() && m_photoCats[slot];
        m_skillSlots[slot]->Object().SetActive(shown);
        if (shown) m_skillSlots[slot]->Show(m_photoCats[slot]);
    }
    EnableSkillButtons(false);
    m_screenState = ScreenStates::SCORING;
    co_await CountTagScores();
}

Routine PhotoSubmitScreen::DisplayStep(int add, bool scoring) {
    m_tagDisplay->SetActive(true);
    if (scoring) {
        // The window in which a skill may be used on this tag; the player closes it, or uses one.
        m_waitForTap = true;
        m_skillContinueButton->SetActive(true);
        EnableSkillButtons(true);
        co_await WaitUntil([this] { return !m_waitForTap; });
        EnableSkillButtons(false);
        m_skillContinueButton->SetActive(false);
        // What the skills added to this tag, now or from the tag before.
        const int tag = m_submitPhotoData->OrderedScoringTags[m_currentTagIndex];
        for (const auto& boost : m_submitPhotoData->TagScoreBoosts) {
            if (boost.TagID == tag) add += boost.ScoreBoost;
        }
    } else {
        co_await WaitSeconds(m_tagDisplayTime);
    }
    const int before = m_total, after = m_total + add;
    const float start = Clock::Time();
    while (Clock::Time() - start < m_barFillSpeed) {
        const float progress = std::clamp((Clock::Time() - start) / m_barFillSpeed, 0.0f, 1.0f);
        const int shown = static_cast<int>(std::lerp(static_cast<float>(before), static_cast<float>(after), progress));
        SetLikes(shown);
        FillBar(shown);
        co_await NextFrame();
    }
    m_total = after;
    SetLikes(m_total);
    FillBar(m_total);
    m_tagDisplay->SetActive(false);
    co_await WaitSeconds(m_tagBetweenDelay);
}

Routine PhotoSubmitScreen::CountTagScores() {
    const auto node = BalancingManager::Get<PhotoNodeBalancingData>().GetDataByName(m_photoRequirement->SubmissionID);
    m_maxScore = node && node->MaxScore > 0 ? node->MaxScore : 1;
    const auto grading =
        node ? BalancingManager::Get<PhotoGradingBalancingData>().GetDataByName(node->ScoreGradingID) : nullptr;
    m_gradeScale.emplace(grading ? grading->MinimumPercentages : std::vector<float>{}, node ? node->MinScore : 0,
                         m_maxScore, m_gradeMarkPositions, m_barOverfillPercentage);
    m_scorePanel->SetActive(true);
    m_total = 0;
    const auto& record = *m_submitPhotoData;
    for (m_currentTagIndex = 0; m_currentTagIndex < static_cast<int>(record.OrderedScoringTags.size());
         ++m_currentTagIndex) {
        const int tag = record.OrderedScoringTags[m_currentTagIndex];
        const auto found = record.TagScores.find(tag);
        const int score = found == record.TagScores.end() ? 0 : found->second;
        m_tagName->SetKey(fmt::format("items.type_{0}", tag));
        m_tagScore->SetText("submit.likes", score);
        co_await DisplayStep(score, true);
    }
    for (const auto& [tag, multiplier] : record.ThemeTagMultipliers) {
        m_tagName->SetKey(fmt::format("items.type_{0}", tag));
        m_tagScore->SetText("submit.multiplier", multiplier + 1);
        co_await DisplayStep(PhotoScoring::Share(multiplier, m_total), false);
    }
    if (record.KittenMultiplier > 0) {
        m_tagName->SetKey("kitten.scoring_tag");
        m_tagScore->SetText("submit.multiplier", record.KittenMultiplier + 1);
        co_await DisplayStep(PhotoScoring::Share(record.KittenMultiplier, m_total), false);
    }
    m_calculator.CalculatePassiveSkillBoosts(m_photoCats, m_total);
    for (const auto& boost : m_submitPhotoData->TotalScoreBoosts) {
        const auto skill = BalancingManager::Get<SkillBalancingData>().GetSkillData(boost.SkillID, 1);
        m_tagName->SetKey(skill ? skill->GetNameKey() : "");
        m_tagScore->SetText("submit.multiplier", boost.Multiplier + 1);
        co_await DisplayStep(boost.ScoreBoost, false);
    }
    if (record.IVIMultiplierBoost >= 1) {
        const float video = BalancingSettings::Current().PhotoSettings.IVIMultiplier;
        m_tagName->SetKey("ivi.scoring_tag");
        m_tagScore->SetText("submit.multiplier", video + 1);
        co_await DisplayStep(PhotoScoring::Share(video, m_total), false);
    }
    co_await PhotoNodeEndRoutine();
}

Routine PhotoSubmitScreen::PhotoNodeEndRoutine() {
    PhotoScoringCalculator::SubmitPhotoData reply;
    {
        const EnableInputScope blockInput(false, "PhotoSubmitScreen: submit photo end");
        if (const auto& frame = GameContext::Instance()->Frame) frame->SetPauseXPRefresh(true);
        // The end changes nothing when it is repeated, so a lost reply may be asked for again, a few times.
        for (int attempt = 0; attempt < MaxEndAttempts && !reply.Successful; ++attempt) {
            reply = co_await GetService<VOSKPhotoNodeService>()->SubmitPhotoEnd(MakePhoto(), m_activeSkillsUsed);
        }
        if (const auto& frame = GameContext::Instance()->Frame) frame->SetPauseXPRefresh(false);
    }
    if (!reply.Successful) {
        // The photo exists and its energy is spent; it counts without the skills.
        Log::Warning(LogID::PHOTO, "The photo's score could not be made final, and the screen is left");
        Trigger("GoToSanctuary");
        co_return;
    }
    if (const auto& photos = GameContext::Instance()->PhotoManager) {
        PlayerProfile::SetInt("User likes earned total",
                              PlayerProfile::GetInt("User likes earned total") + std::max(0, photos->PhotoLikes()));
        photos->PlayerStartedTakingPhoto = false;
    }
    *m_submitPhotoData = std::move(reply);
    ShowGrade();
}

void PhotoSubmitScreen::ShowGrade() {
    const auto& photos = GameContext::Instance()->PhotoManager;
    const int grade = photos ? photos->PhotoGrade() : m_submitPhotoData->Grade;
    m_total = photos && photos->PhotoLikes() >= 0 ? photos->PhotoLikes() : m_total;
    SetLikes(m_total);
    m_gradeText->Object().SetActive(true);
    m_gradeText->SetKey(grade < 0 ? "submit.grade_fail" : fmt::format("submit.grade_{0}", std::min(grade, 3)));
    m_screenState = ScreenStates::GRADING;
    m_exiting = false;
    m_continueButton->SetActive(true);
}

Routine PhotoSubmitScreen::LaunchRewardFlow() {
    const auto& reward = m_submitPhotoData ? m_submitPhotoData->Reward : nullptr;
    if (reward && reward->HasContents()) {
        const auto mapNode = BalancingManager::Get<SagaMapNodeBalancingData>().FindFirst(
            &Balancing::SagaMapNodeData::Id, m_photoRequirement->SubmissionID);
        const auto node =
            BalancingManager::Get<PhotoNodeBalancingData>().GetDataByName(m_photoRequirement->SubmissionID);
        const auto& saga = GameContext::Instance()->SagaMapManager;
        const auto record = saga ? saga->GetNode(m_photoRequirement->SubmissionID) : nullptr;
        const auto oneOff = node ? node->GetOneOffRewardData() : nullptr;
        const auto offer = PhotoRewardOffer::ForVideo(
            reward->SoftCurrency, reward->Items, oneOff ? oneOff->RewardSC : 0,
            oneOff ? oneOff->GetItemsList() : std::vector<ItemQuantity>{},
            record ? static_cast<int>(record->PhotoIDs.size()) : 1, mapNode && mapNode->ArcID < 0);
        std::optional<Balancing::RewardData> extra;
        if (offer) {
            extra.emplace();
            extra->Init(offer->softCurrency, 0, 0, 0, offer->items, "", 0, 0);
        }
        co_await RewardManager::WaitForRewardFlow(*reward, reward->CatID, extra, m_photoRequirement->SubmissionID);
    }
    // TODO(scoring): the social feed, with this submission's breakdown.
    Trigger("GoToSanctuary");
}
