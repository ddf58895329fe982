/*
 * Lists the values of the Features enum, one row each, with an indicator coloured by whether the
 * feature is unlocked and a text for its usual condition. The page fills the rows on enabling,
 * copying its first item when there are too few. Rows read the feature manager once, when shown,
 * so a later unlock appears the next time the page is enabled.
 */
#include "game/debug/panels/DebugFeaturesUI.h"

#include "engine/assets/Type.h"
#include "engine/base/Enum.h"
#include "engine/canvas/graphics/Graphic.h"
#include "game/app/GameContext.h"
#include "lib/text/SmartText.h"

VELMORA_TYPE(DebugFeaturesItem)
VELMORA_TYPE(DebugFeaturesUI)

void DebugFeaturesItem::Describe(Type<DebugFeaturesItem>& type) {
    type.Required("featureName", &DebugFeaturesItem::m_featureName)
        .Required("unlockText", &DebugFeaturesItem::m_unlockText)
        .Required("featureUnlockedIndicator", &DebugFeaturesItem::m_featureUnlockedIndicator)
        .Optional("unlockedColour", &DebugFeaturesItem::m_unlockedColour)
        .Optional("lockedColour", &DebugFeaturesItem::m_lockedColour)
        .Method("_ToggleUnlocked", &DebugFeaturesItem::_ToggleUnlocked);
}

std::string DebugFeaturesItem::UnlockText(const FeatureManager::FeatureUnlockCondition* condition) {
    // A feature without a condition is described as unlock type None with empty data, so the
    // caller may pass null.
    const auto unlock = condition ? condition->Unlock : FeatureManager::UnlockType::None;
    return "Normally Unlocks At\n" + EnumName(unlock) + "__" + (condition ? condition->UnlockData : std::string());
}

void DebugFeaturesItem::Show(Features feature) {
    m_currentFeature = feature;
    const auto& features = GameContext::Instance()->FeatureManager;
    m_featureName->SetText(EnumName(feature));
    // Without a feature manager every row takes the locked colour, and the condition is passed as
    // null.
    m_featureUnlockedIndicator->SetColour(features && features->IsUnlocked(feature) ? m_unlockedColour
                                                                                    : m_lockedColour);
    m_unlockText->SetText(UnlockText(features ? features->GetUnlockCondition(feature) : nullptr));
}

void DebugFeaturesUI::Describe(Type<DebugFeaturesUI>& type) {
    type.Base<DebugPage>()
        .Required("items", &DebugFeaturesUI::m_items)
        .Required("itemsParent", &DebugFeaturesUI::m_itemsParent);
}

void DebugFeaturesUI::OnEnable() {
    const auto features = EnumValues<Features>();
    for (std::size_t i = 0; i < features.size(); ++i) {
        // New rows are copies of the first item, so the list must hold at least one from the
        // start. Since i rises by one and each gap is filled at once, comparing for equality is
        // enough.
        if (i == m_items.size()) m_items.push_back(Instantiate(m_items.front(), m_itemsParent));
        m_items[i]->Object().SetActive(true);
        m_items[i]->Show(features[i]);
    }
    // Items beyond the last feature are switched off and stay in the list.
    for (std::size_t i = features.size(); i < m_items.size(); ++i) m_items[i]->Object().SetActive(false);
}
