/*
 * Keeps a map from feature to unlocked, filled from the player's profile after boot and raised by
 * checking each condition against saga progress, user level and tutorials. Checks only ever turn
 * an entry on, and each pass ends by writing the map back to the profile. Queries read the map,
 * except for availability, which asks the running events, and the unlock text, which is built from
 * the condition.
 */
#include "game/progression/FeatureManager.h"

#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/base/Format.h"
#include "engine/base/Strings.h"
#include "game/app/BootEvents.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/TutorialGate.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/SagaTables.h"
#include "game/model/IEventSchedule.h"
#include "game/model/IRunningEvents.h"
#include "game/model/ScheduledEvents.h"
#include "game/model/VOSKUser.h"
#include "game/model/VOSKUserManager.h"
#include "game/progression/SagaMapManager.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/text/localisation/LocalisationManager.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(FeatureManager)

namespace {

using UnlockType = FeatureManager::UnlockType;

// The key uses the enum's number, so renumbering Features would attach saved unlocks to other
// features. The value 3 is stored under "vosk:feature:3".
std::string ProfileKey(Features feature) {
    return Format("vosk:feature:{0}", static_cast<int>(feature));
}

// Whatever can't be resolved, such as a missing manager, an unknown id or a level that isn't a
// number, counts as not met and leaves the feature as it was.
bool IsMet(UnlockType type, const std::string& data) {
    const auto& saga = GameContext::Instance()->SagaMapManager;
    switch (type) {
        case UnlockType::None: return true;
        case UnlockType::NodeComplete: {
            // Reached once the player has passed that node or any later one.
            const auto node = BalancingManager::Get<SagaMapNodeBalancingData>().GetDataByName(data);
            // The empty test comes first, so the highest order is only asked for when the player
            // has nodes.
            return saga && node && !saga->UserSagaMapNodes().empty() &&
                   saga->HighestCompleteNodeOrder() >= node->OrderID;
        }
        case UnlockType::ChapterComplete: {
            if (!saga || saga->UserSagaMapNodes().empty()) return false;
            const auto chapter = BalancingManager::Get<ChapterBalancingData>().GetChapter(data);
            const auto node = saga->GetHighestPlayableNode();
            // Strictly less, so the player must have a playable node beyond the chapter: one with
            // SagaArcID 3 is complete when the highest playable node has ArcID 4, but not while it
            // has 3.
            return chapter && node && chapter->SagaArcID < node->ArcID;
        }
        case UnlockType::UserLevel: {
            const auto level = Strings::ParseInt(data);
            return level && VOSKUser::Current() && VOSKUser::Current()->UserLevel() >= *level;
        }
        case UnlockType::NUFCompleted:
            // Without an id the condition stands for the whole tutorial flow, otherwise for that
            // one tutorial.
            if (data.empty()) return TutorialGate::IsFlowComplete();
            return TutorialGate::HasFinishedTutorial(std::string(data));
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
    VOSKUser::OnMigrationFlags().Subscribe(this, [this](const VOSKUser::MigrationFlags& flags) {
        // Has no effect before Initialise, which runs a full check itself.
        if (flags.CheckFeatures) ForceCheckFeatures();
    });
    BootEvents::OnBootFinished().Subscribe(this, &FeatureManager::Initialise);
}

// The order matters: stored values are read before the full check, so features unlocked in an
// earlier session are not announced again, and m_initialised is set before it, because
// ForceCheckFeatures returns at once without it.
void FeatureManager::Initialise() {
    if (const auto& saga = GameContext::Instance()->SagaMapManager) {
        saga->OnNodeUnlocked.Subscribe(this, &FeatureManager::OnNodesChanged);
        saga->OnAllNodeProgressChanged.Subscribe(this, &FeatureManager::OnNodesChanged);
    }
    if (const auto& users = GameContext::Instance()->VOSKUserManager) {
        users->OnUserLevelChanged.Subscribe(this, &FeatureManager::OnUserLevelChanged);
    }
    BootEvents::OnBootFinished().Unsubscribe(this);
    m_initialised = true;
    for (const auto& condition : m_unlockConditions) {
        const std::string key = ProfileKey(condition.FeatureToUnlock);
        const bool stored = PlayerProfile::GetBool(key);
        if (PlayerProfile::HasKey(key)) {
            Log::Info(LogID::FEATURES, "[FeatureManager] Loaded Feature[{0}] with value: {1}",
                      condition.FeatureToUnlock, stored);
        }
        m_unlocked[condition.FeatureToUnlock] = stored;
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
        // The exchange sets the entry and yields its old value, so a feature is announced only on
        // the change from false to true. Where several conditions name one feature, any one of
        // them unlocks it, and it is still raised once. A condition that no longer holds never
        // locks it again.
        if (CheckFeature(condition) && !std::exchange(m_unlocked[feature], true)) {
            Log::Info(LogID::FEATURES,
                      "[FeatureManager] Unlocking Feature[{0}], conditionsMet: {1}, alreadyUnlocked: {2}", feature,
                      true, false);
            // The entry is already true here, so a listener that asks IsUnlocked gets the new
            // answer. The profile is written only after all listeners have run.
            OnFeatureUnlocked.Raise(feature);
        }
    }
    Save();
}

void FeatureManager::CheckFeatureTypes(std::initializer_list<UnlockType> types) {
    for (const auto& condition : m_unlockConditions) {
        if (std::ranges::find(types, condition.Unlock) == types.end()) continue;
        bool& unlocked = m_unlocked[condition.FeatureToUnlock];
        // The old value is kept by the or, so a failed check can't take an unlock away.
        unlocked = CheckFeature(condition) || unlocked;
    }
    Save();
}

void FeatureManager::Save() {
    // Locked features are written too, as false.
    for (const auto& [feature, unlocked] : m_unlocked) PlayerProfile::SetBool(ProfileKey(feature), unlocked);
    PlayerProfile::Save();
}

void FeatureManager::OnNodesChanged() {
    CheckFeatureTypes({UnlockType::NodeComplete, UnlockType::ChapterComplete});
}

void FeatureManager::OnUserLevelChanged() {
    // Each level change starts its own wait. Several may finish together, and the repeated checks
    // then leave the same unlocks in place.
    StartRoutine(WaitForUserLevelPopup());
}

Routine FeatureManager::WaitForUserLevelPopup() {
    // Not in the middle of a photo: only where a new feature can be shown.
    co_await WaitUntil([] {
        const std::string view = FlowManager::Instance()->CurrentViewName();
        return view == "SanctuaryScreen" || view == "PhotoNodeSelectScreen" || view == "ProgLevelUpPopup";
    });
    CheckFeatureTypes({UnlockType::UserLevel});
}

bool FeatureManager::IsUnlocked(Features feature) const {
    const auto state = m_unlocked.find(feature);
    // A feature missing from the map has no condition and so is open, but only once initialised.
    return m_initialised && (state == m_unlocked.end() || state->second);
}

// Says nothing about unlocking, so callers ask IsUnlocked as well. EventMap needs an active map
// event and Events a running competition; without the matching interface in the slot both are
// unavailable.
bool FeatureManager::IsFeatureAvailable(Features feature) const {
    const auto& slot = GameContext::Instance()->ScheduledEventManager;
    if (feature == Features::EventMap) {
        const auto running = AsInterface<IRunningEvents>(slot);
        const auto mapEvent = running ? running->MapEvent() : nullptr;
        return mapEvent && mapEvent->Active();
    }
    if (feature != Features::Events) return true;
    const auto schedule = AsInterface<IEventSchedule>(slot);
    return schedule && schedule->CompetitionRuns();
}

const FeatureManager::FeatureUnlockCondition* FeatureManager::GetUnlockCondition(Features feature) const {
    const auto condition = std::ranges::find(m_unlockConditions, feature, &FeatureUnlockCondition::FeatureToUnlock);
    return condition == m_unlockConditions.end() ? nullptr : &*condition;
}

std::string FeatureManager::GetUnlockText(Features feature) const {
    // Takes the first condition listed for the feature, so with several only that one is
    // described.
    const auto condition = std::ranges::find(m_unlockConditions, feature, &FeatureUnlockCondition::FeatureToUnlock);
    if (condition == m_unlockConditions.end()) return {};

    const auto& texts = *LocalisationManager::Instance();
    const std::string& data = condition->UnlockData;
    if (condition->Unlock == UnlockType::UserLevel) return texts.TranslateWithParameter("feature.user_level", {data});
    if (condition->Unlock == UnlockType::NodeComplete) {
        const auto node = BalancingManager::Get<SagaMapNodeBalancingData>().GetDataByName(data);
        // An id without balancing data falls through to the empty text at the end, as do
        // conditions of type None and NUFCompleted.
        if (node) return texts.TranslateWithParameter("feature.node_complete", {node->ArcID, node->ArcNodeID});
    }
    if (condition->Unlock == UnlockType::ChapterComplete) {
        const auto chapter = BalancingManager::Get<ChapterBalancingData>().GetChapter(data);
        if (chapter) return texts.TranslateWithParameter("feature.chapter_complete", {chapter->SagaArcID});
    }
    return {};
}
