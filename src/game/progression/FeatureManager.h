#pragma once

#include <map>

#include "engine/async/Routine.h"
#include "engine/base/Enum.h"
#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "game/model/IUnlockedFeatures.h"

namespace Game::Features {

/// Decides which features the player has unlocked. One without a condition is open from the start, and one that has
/// been unlocked stays so. It is `GameContext`'s `FeatureManager`.
/// Node and chapter conditions are checked again as the saga map changes, and level ones once the player is back where
/// a new feature can be shown; only a full check tells of a newly unlocked feature.
class FeatureManager : public Component, public IUnlockedFeatures {
public:
    enum class UnlockType { None = 0, NodeComplete = 1, ChapterComplete = 2, UserLevel = 3, NUFCompleted = 5 };

    struct FeatureUnlockCondition {
        static void Describe(Type<FeatureUnlockCondition>& type);

        Features FeatureToUnlock = Features::None;
        UnlockType Unlock = UnlockType::None;
        /// A node's id, a chapter's id, a level or a tutorial's id.
        std::string UnlockData;
    };

    static void Describe(Type<FeatureManager>& type);
    static bool CheckFeature(const FeatureUnlockCondition& condition);

    /// False for everything until the boot has finished.
    bool IsUnlocked(Features feature) const override;
    /// Until it has read the player's features, every feature reads as locked.
    bool Initialised() const { return m_initialised; }
    /// Whether it can be used just now, which for an event feature takes an event.
    bool IsFeatureAvailable(Features feature) const;
    /// Translated. Empty for a condition that the player cannot work towards.
    std::string GetUnlockText(Features feature) const;
    /// None for a feature without one.
    const FeatureUnlockCondition* GetUnlockCondition(Features feature) const;
    void ForceCheckFeatures();

    Event<Features> OnFeatureUnlocked;

private:
    void OnCreate() override;
    void Initialise();
    /// Without telling of what it unlocks.
    void CheckFeatureTypes(std::initializer_list<UnlockType> types);
    void Save();
    void OnNodesChanged();
    void OnUserLevelChanged();
    Routine WaitForUserLevelPopup();

    std::vector<FeatureUnlockCondition> m_unlockConditions;
    std::map<Features, bool> m_unlocked;
    bool m_initialised = false;
};
VELMORA_ENUM(FeatureManager::UnlockType, None, NodeComplete, ChapterComplete, UserLevel, NUFCompleted)

}  // namespace Game::Features

using Game::Features::FeatureManager;
