#pragma once

#include <string>
#include <vector>

#include "engine/base/Maths.h"
#include "game/debug/DebugPage.h"
#include "game/progression/FeatureManager.h"

class Graphic;

namespace Ombrel::UI {
class SmartText;
}

/// A row of the features page: a feature, green when the player has it, and what normally unlocks it.
class DebugFeaturesItem : public Component {
public:
    static void Describe(Type<DebugFeaturesItem>& type);

    /// "Normally Unlocks At", then the kind of condition and its data.
    static std::string UnlockText(const FeatureManager::FeatureUnlockCondition* condition);

    void Show(Features feature);
    /// Does nothing.
    void _ToggleUnlocked() {}

private:
    Handle<Ombrel::UI::SmartText> m_featureName, m_unlockText;
    Handle<Graphic> m_featureUnlockedIndicator;
    Colour m_unlockedColour{0.2f, 0.7f, 0.3f, 1}, m_lockedColour{0.85f, 0.25f, 0.25f, 1};
    Features m_currentFeature = Features::None;
};

/// The features page: every feature of the game, whether it is unlocked, and its condition.
class DebugFeaturesUI : public DebugPage {
public:
    static void Describe(Type<DebugFeaturesUI>& type);

    const std::vector<Handle<DebugFeaturesItem>>& Items() const { return m_items; }

protected:
    void OnEnable() override;

private:
    std::vector<Handle<DebugFeaturesItem>> m_items;
    Handle<SceneObject> m_itemsParent;
};
