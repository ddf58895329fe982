/*
 * Components that turn the feature manager's answers into what a screen shows: greyed buttons,
 * swapped objects and hidden objects. The listeners share one base, which runs their Refresh on
 * enabling and on unlock events, while the others look once when they are enabled. Most ask for
 * the stored unlock state, but SimpleUnlockedEnabler evaluates its own conditions afresh.
 */
#include "game/progression/FeatureLocks.h"

#include "engine/assets/Type.h"
#include "engine/canvas/controls/Selectable.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/app/GameContext.h"
#include "game/hud/helpers/EngineUtils.h"
#include "game/model/PhotoRequirement.h"
#include "game/model/PhotoRequirements.h"
#include "lib/text/components/LocaliseTextBase.h"

VELMORA_TYPE(FeatureLockedButton)
VELMORA_TYPE(ToggleIfFeatureLocked)
VELMORA_TYPE(HideIfFeatureLocked)
VELMORA_TYPE(SimpleUnlockedEnabler)

namespace {

FeatureManager& Manager() {
    return *GameContext::Instance()->FeatureManager;
}

bool IsFeatureUnlocked(Features feature) {
    return Manager().IsUnlocked(feature);
}

bool IsFeatureAvailable(Features feature) {
    return Manager().IsFeatureAvailable(feature);
}

}  // namespace

void AFeatureListener::Describe(Type<AFeatureListener>& type) {
    type.Optional("listenForUnlock", &AFeatureListener::m_listenForUnlock);
}

// Refresh runs even when listening is off, so such a component still shows the state as it was
// when enabled.
void AFeatureListener::OnEnable() {
    if (m_listenForUnlock) Manager().OnFeatureUnlocked.Subscribe(this, &AFeatureListener::Refresh);
    Refresh();
}

void AFeatureListener::OnDisable() {
    // Manager() dereferences the slot unchecked, so the slot is tested first in case the manager
    // is already gone.
    if (GameContext::Instance()->FeatureManager) Manager().OnFeatureUnlocked.Unsubscribe(this);
}

void FeatureLockedButton::Describe(Type<FeatureLockedButton>& type) {
    type.Base<AFeatureListener>()
        .Optional("featuresToCheck", &FeatureLockedButton::m_featuresToCheck)
        .Optional("combinator", &FeatureLockedButton::m_combinator)
        .Required("button", &FeatureLockedButton::m_button)
        .Required("buttonUnlockedText", &FeatureLockedButton::m_buttonUnlockedText)
        .Required("buttonLockedText", &FeatureLockedButton::m_buttonLockedText)
        .Optional("unlockedTextKey", &FeatureLockedButton::m_unlockedTextKey)
        .Names("text key")
        .Optional("featureTempDisabledKey", &FeatureLockedButton::m_featureTempDisabledKey)
        .Names("text key");
}

// Works out two separate answers, unlocked and available. The button needs both, while the choice
// between the two texts depends on unlocked alone.
void FeatureLockedButton::Refresh() {
    const auto& features = m_featuresToCheck;
    const auto firstUnlocked = std::ranges::find_if(features, IsFeatureUnlocked);
    const auto firstLocked = std::ranges::find_if_not(features, IsFeatureUnlocked);

    const bool needsAll = m_combinator == FeatureCombinators::All;
    // An empty list counts as unlocked under All, since nothing is locked, and as locked under
    // Any, since nothing is unlocked.
    const bool unlocked = needsAll ? firstLocked == features.end() : firstUnlocked != features.end();
    // Under Any with nothing unlocked the range is empty, so available is false.
    const bool available = needsAll ? std::ranges::all_of(features, IsFeatureAvailable)
                                    : std::any_of(firstUnlocked, features.end(), IsFeatureAvailable);

    m_button->SetInteractable(unlocked && available);
    m_buttonUnlockedText->Object().SetActive(unlocked);
    m_buttonLockedText->Object().SetActive(!unlocked);
    if (unlocked) {
        // An unlocked feature that can't be used just now keeps the unlocked text, with the other
        // key, on a greyed button.
        m_buttonUnlockedText->SetKey(available ? m_unlockedTextKey : m_featureTempDisabledKey);
    } else {
        // Names the first locked feature in list order: under All, with A unlocked and B and C
        // locked, the text is B's. The end check covers the empty list, where there is no feature
        // to dereference.
        m_buttonLockedText->SetText(firstLocked == features.end() ? "" : Manager().GetUnlockText(*firstLocked));
    }
}

void ToggleIfFeatureLocked::Describe(Type<ToggleIfFeatureLocked>& type) {
    type.Base<AFeatureListener>()
        .Required("featureToCheck", &ToggleIfFeatureLocked::m_featureToCheck)
        .Optional("lockedVersion", &ToggleIfFeatureLocked::m_lockedVersion)
        .Optional("unlockedVersion", &ToggleIfFeatureLocked::m_unlockedVersion);
}

void ToggleIfFeatureLocked::Refresh() {
    const bool unlocked = IsFeatureUnlocked(m_featureToCheck);
    EngineUtils::SetActiveSafe(m_lockedVersion, !unlocked);
    EngineUtils::SetActiveSafe(m_unlockedVersion, unlocked);
}

void HideIfFeatureLocked::Describe(Type<HideIfFeatureLocked>& type) {
    type.Required("featureToCheck", &HideIfFeatureLocked::m_featureToCheck)
        .Required("objectsToControl", &HideIfFeatureLocked::m_objectsToControl);
}

void HideIfFeatureLocked::OnEnable() {
    // Nothing is subscribed here, so an unlock that comes while this is enabled shows at the next
    // enabling.
    for (const auto& object : m_objectsToControl)
        EngineUtils::SetActiveSafe(object, IsFeatureUnlocked(m_featureToCheck));
}

void SimpleUnlockedEnabler::PhotoRequirementCondition::Describe(Type<PhotoRequirementCondition>& type) {
    type.Required("requirementSource", &PhotoRequirementCondition::RequirementSource)
        .Optional("inverted", &PhotoRequirementCondition::Inverted);
}

bool SimpleUnlockedEnabler::PhotoRequirementCondition::IsUnlocked() const {
    const auto requirement = IPhotoRequirements::Active();
    const auto source = requirement ? requirement->Source : PhotoRequirement::RequirementSource::None;
    // The comparison with Inverted acts as an exclusive or. With no task, a condition on None
    // holds, and the same condition inverted does not.
    return (source == RequirementSource) != Inverted;
}

void SimpleUnlockedEnabler::Describe(Type<SimpleUnlockedEnabler>& type) {
    type.Optional("featureConditions", &SimpleUnlockedEnabler::m_featureConditions)
        .Optional("requirementConditions", &SimpleUnlockedEnabler::m_requirementConditions)
        .Required("objectsToEnable", &SimpleUnlockedEnabler::m_objectsToEnable);
}

bool SimpleUnlockedEnabler::IsUnlocked() const {
    // CheckFeature tests the condition against the game's present state and not the saved unlocks,
    // so FeatureToUnlock only appears in the log here. Empty lists hold, so a component without
    // conditions shows its objects.
    return std::ranges::all_of(m_featureConditions, FeatureManager::CheckFeature) &&
           std::ranges::all_of(m_requirementConditions, &PhotoRequirementCondition::IsUnlocked);
}

void SimpleUnlockedEnabler::Check() {
    const bool unlocked = IsUnlocked();
    for (const auto& object : m_objectsToEnable) EngineUtils::SetActiveSafe(object, unlocked);
}
