/*
 * Shows at most one kind of badge and hides the whole mark when there is none to show. Both count
 * setters fill the label first and then go through SetBadgeActive, where the tutorial gate has the
 * last word.
 */
#include "game/hud/badges/Badges.h"

#include "engine/assets/Type.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/app/TutorialGate.h"
#include "game/hud/helpers/EngineUtils.h"
#include "lib/text/localisation/LocalisationManager.h"

VELMORA_TYPE(Badges)

void Badges::Describe(Type<Badges>& type) {
    type.Required("badges", &Badges::m_badges)
        .Optional("feature", &Badges::m_feature)
        .Optional("countText", &Badges::m_countText);
}

void Badges::SetBadgeActive(BadgeTypes badgeType, bool active) {
    const bool shown = active && TutorialGate::CanShowBadge(m_feature);
    for (const auto& [type, object] : m_badges) EngineUtils::SetActiveSafe(object, shown && type == badgeType);
    Object().SetActive(shown);
}

void Badges::SetCountBadge(std::string count) {
    // With the key empty, TranslateCount returns at once, so a later language change cannot
    // overwrite this literal text.
    m_countKey.clear();
    if (m_countText) m_countText->SetText(std::move(count));
    SetBadgeActive(BadgeTypes::Count, true);
}

void Badges::SetCountBadge(std::string key, int count) {
    m_countKey = std::move(key);
    m_count = count;
    // The subscription covers later changes only, hence the direct call below for the first text.
    LocalisationManager::OnLanguageChangedEvent().Subscribe(this, &Badges::TranslateCount);
    TranslateCount();
    SetBadgeActive(BadgeTypes::Count, true);
}

void Badges::TranslateCount() {
    if (m_countKey.empty() || !m_countText) return;
    m_countText->SetText(LocalisationManager::Instance()->TranslateWithParameter(m_countKey, {m_count}));
}
