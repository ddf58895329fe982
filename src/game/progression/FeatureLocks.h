#pragma once

#include "game/model/PhotoRequirement.h"
#include "game/progression/FeatureManager.h"

class Selectable;
class TextGraphic;
namespace Ombrel::UI {
class LocaliseTextBase;
}

// Components with which a screen shows that something is still locked, without code of its own.

/// Refreshes when it is enabled and, while it is, whenever a feature unlocks.
class AFeatureListener : public Component {
public:
    static void Describe(Type<AFeatureListener>& type);

    virtual void Refresh() = 0;

private:
    void OnEnable() override;
    void OnDisable() override;

    bool m_listenForUnlock = true;
};

/// Greys a button until its features are unlocked and available, and says on it what is missing.
class FeatureLockedButton : public AFeatureListener {
public:
    enum class FeatureCombinators { Any = 1, All = 2 };

    static void Describe(Type<FeatureLockedButton>& type);

    void Refresh() override;

private:
    std::vector<Features> m_featuresToCheck;
    FeatureCombinators m_combinator = FeatureCombinators::Any;
    Handle<Selectable> m_button;
    Handle<Ombrel::UI::LocaliseTextBase> m_buttonUnlockedText;
    Handle<TextGraphic> m_buttonLockedText;
    std::string m_unlockedTextKey = "map.play";
    std::string m_featureTempDisabledKey = "event.missing";
};
VELMORA_ENUM(FeatureLockedButton::FeatureCombinators, Any, All)

class ToggleIfFeatureLocked : public AFeatureListener {
public:
    static void Describe(Type<ToggleIfFeatureLocked>& type);

    void Refresh() override;

private:
    Features m_featureToCheck = Features::None;
    Handle<SceneObject> m_lockedVersion, m_unlockedVersion;
};

/// Looks only when it is enabled.
class HideIfFeatureLocked : public Component {
public:
    static void Describe(Type<HideIfFeatureLocked>& type);

private:
    void OnEnable() override;

    Features m_featureToCheck = Features::None;
    std::vector<Handle<SceneObject>> m_objectsToControl;
};

/// Shows its objects only if all of its conditions hold.
class SimpleUnlockedEnabler : public Component {
public:
    using FeatureCondition = FeatureManager::FeatureUnlockCondition;

    /// Holds when the active photo task comes from this source. Having no task counts as `None`.
    struct PhotoRequirementCondition {
        static void Describe(Type<PhotoRequirementCondition>& type);

        bool IsUnlocked() const;

        PhotoRequirement::RequirementSource RequirementSource = PhotoRequirement::RequirementSource::None;
        bool Inverted = false;
    };

    static void Describe(Type<SimpleUnlockedEnabler>& type);

    bool IsUnlocked() const;
    void Check();

private:
    void OnEnable() override { Check(); }

    std::vector<FeatureCondition> m_featureConditions;
    std::vector<PhotoRequirementCondition> m_requirementConditions;
    std::vector<Handle<SceneObject>> m_objectsToEnable;
};
