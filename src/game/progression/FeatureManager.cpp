#include "game/progression/FeatureManager.h"

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/base/Strings.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/SagaTables.h"
#include "game/boot/BootScreen.h"
#include "game/events/ScheduledEventManager.h"
#include "game/model/VOSKUser.h"
#include "game/progression/SagaMapManager.h"
#include "game/tutorial/NUFManager.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/text/localisation/LocalisationManager.h"

VELMORA_TYPE(FeatureManager)

namespace {

using UnlockType = FeatureManager::UnlockType;

std::string ProfileKey(Features feature) {
    return Format("vosk:feature:{0}", static_cast<int>(feature));
}

bool IsMet(UnlockType type, const std::string& data) {
    const auto& saga = GameContext::Instance()->SagaMapManager;
    switch (type) {
        case UnlockType::None: return true;
        case UnlockType::NodeComplete: return saga->IsNodeCompleted(data);
        case UnlockType::ChapterComplete: {
            const auto chapter = BalancingManager::Get<ChapterBalancingData>().GetChapter(data);
            const auto node = saga->GetHighestPlayableNode();
            return chapter && node && chapter->SagaArcID < node->ArcID;
        }
        case UnlockType::UserLevel: {
            const auto level = Strings::ParseInt(data);
            return level && VOSKUser::Current() && VOSKUser::Current()->UserLevel() >= *level;
        }
        case UnlockType::NUFCompleted:
            // TODO(tutorial): whether the named tutorial, or without a name the whole new-user flow, has finished.
            return !NUFManager::IsTutorialRunning();
    }
    return false;
}

}  // namespace

void FeatureManager::FeatureUnlockCondition::Describe(Type<FeatureUnlockCondition>& type) {
    type.Optional("featureToUnlock", &FeatureUnlockCondition::FeatureToUnlock)
        .Required("unlock", &FeatureUnlockCondition::Unlock)
        .Optional("unlockData", &FeatureUnlockCondition::UnlockData);
}

void FeatureManager::Describe(Type<FeatureManager>& type) {
    type.Optional("unlockConditions", &FeatureManager::m_unlockConditions);
}

void FeatureManager::OnCreate() {
    GameContext::Instance()->FeatureManager = this;
    BootScreen::OnBootFinished().Subscribe(this, &FeatureManager::Initialise);
}

void FeatureManager::Initialise() {
    m_initialised = true;
    for (const auto& condition : m_unlockConditions) {
        m_unlocked[condition.FeatureToUnlock] = PlayerProfile::GetBool(ProfileKey(condition.FeatureToUnlock));
    }
    ForceCheckFeatures();
}

bool FeatureManager::CheckFeature(const FeatureUnlockCondition& condition) {
    const bool met = IsMet(condition.Unlock, condition.UnlockData);
    Log::Info(LogID::FEATURES, "[FeatureManager] Checked Feature[{0}] with result: {1}", condition.FeatureToUnlock,
              met);
    return met;
}

void FeatureManager::ForceCheckFeatures() {
    if (!m_initialised || m_unlockConditions.empty()) return;
    for (const auto& condition : m_unlockConditions) {
        const Features feature = condition.FeatureToUnlock;
        if (CheckFeature(condition) && !std::exchange(m_unlocked[feature], true)) OnFeatureUnlocked.Raise(feature);
        PlayerProfile::SetBool(ProfileKey(feature), m_unlocked[feature]);
    }
    PlayerProfile::Save();
}

bool FeatureManager::IsUnlocked(Features feature) const {
    const auto state = m_unlocked.find(feature);
    return m_initialised && (state == m_unlocked.end() || state->second);
}

bool FeatureManager::IsFeatureAvailable(Features feature) const {
    const auto& schedule = GameContext::Instance()->ScheduledEventManager;
    if (feature == Features::EventMap) return schedule && schedule->SagaMap;
    // TODO(events): Events is available while a photo event or a leaderboard runs.
    return feature != Features::Events;
}

std::string FeatureManager::GetUnlockText(Features feature) const {
    const auto condition = std::ranges::find(m_unlockConditions, feature, &FeatureUnlockCondition::FeatureToUnlock);
    if (condition == m_unlockConditions.end()) return {};

    const auto& texts = *LocalisationManager::Instance();
    const std::string& data = condition->UnlockData;
    if (condition->Unlock == UnlockType::UserLevel) return texts.TranslateWithParameter("feature.user_level", {data});
    if (condition->Unlock == UnlockType::NodeComplete) {
        const auto node = BalancingManager::Get<SagaMapNodeBalancingData>().GetDataByName(data);
        if (node) return texts.TranslateWithParameter("feature.node_complete", {node->ArcID, node->ArcNodeID});
    }
    if (condition->Unlock == UnlockType::ChapterComplete) {
        const auto chapter = BalancingManager::Get<ChapterBalancingData>().GetChapter(data);
        if (chapter) return texts.TranslateWithParameter("feature.chapter_complete", {chapter->SagaArcID});
    }
    return {};
}
