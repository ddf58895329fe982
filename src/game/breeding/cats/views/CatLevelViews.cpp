/*
 * Puts a cat's level and its readiness to rise into the widgets around it. `Show` reads the cat
 * afresh and pushes the result out, so a later change of level appears only when the cat is shown
 * again. The level view also keeps the cat, because a click on its button brings none and the
 * popup needs the ID. The player's cap comes from the current user, while the balancing table
 * decides whether a further level exists.
 */
#include "game/breeding/cats/views/CatLevelViews.h"

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/canvas/controls/Button.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "game/balancing/BalancingData.h"
#include "game/balancing/content/CatLevelTables.h"
#include "game/breeding/cats/levelup/CatLevelUpPopup.h"
#include "game/hud/badges/Badges.h"
#include "game/model/VOSKUser.h"
#include "lib/text/components/LocaliseTextBase.h"
#include "lib/text/localisation/Culture.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(CatLevelComponent)
VELMORA_TYPE(CatReadyToLevelBadgeComponent)
VELMORA_TYPE(CatReadyToLevelComponent)

void CatLevelComponent::Describe(Type<CatLevelComponent>& type) {
    using Self = CatLevelComponent;
    type.Optional("levelText", &Self::m_levelText)
        .Optional("curLevelText", &Self::m_curLevelText)
        .Optional("maxLevelText", &Self::m_maxLevelText)
        .Optional("maxLevelUI", &Self::m_maxLevelUI)
        .Optional("levelUpButton", &Self::m_levelUpButton)
        .Optional("showMaxLevelInText", &Self::m_showMaxLevelInText)
        .Method("LevelUpOnClick", &Self::LevelUpOnClick);
}

// Asks the table for the level after the cat's: at level 9 it looks up 10, and no row means that 9
// is the last. Without a user the answer is true, which keeps the level-up button disabled.
bool CatLevelComponent::IsMaxLevel(const CatData& cat) {
    const VOSKUser* user = VOSKUser::Current();
    const auto next = BalancingData::InUse().Get<CatXPRequiredBalancingData>().GetDataForLevel(cat.Level() + 1);
    return !next || !user || cat.Level() >= user->MaxCatLevel();
}

void CatLevelComponent::Show(const CatPtr& cat) {
    if (!cat) return;
    m_cat = cat;
    // Without a user the cat's own level stands in for the cap, so a level 7 cat reads "7 / 7".
    const int maxLevel = VOSKUser::Current() ? VOSKUser::Current()->MaxCatLevel() : cat->Level();
    // Carries its own separator, so switching the cap off leaves "7" and not "7 / ".
    const std::string cap =
        m_showMaxLevelInText ? " / " + Ombrel::Localisation::FormatShown("{0:N0}", maxLevel) : std::string();
    if (m_levelText) m_levelText->UpdateParameters(Ombrel::Localisation::FormatShown("{0:N0}", cat->Level()) + cap);
    if (m_curLevelText) m_curLevelText->SetNumbers("{0:N0}", {cat->Level()});
    if (m_maxLevelText) m_maxLevelText->SetText(cap);
    m_isMaxLevel = IsMaxLevel(*cat);
    if (m_maxLevelUI) m_maxLevelUI->SetActive(m_isMaxLevel);
    if (m_levelUpButton) m_levelUpButton->SetInteractable(!m_isMaxLevel);
}

void CatLevelComponent::LevelUpOnClick() {
    if (!m_cat) return;
    FlowManager::Instance()->Trigger("GoToCatLevelUpPopup",
                                     std::make_shared<CatLevelUpPopup::EnterParams>(m_cat->ID()));
}

void CatReadyToLevelBadgeComponent::Describe(Type<CatReadyToLevelBadgeComponent>& type) {
    type.Required("badges", &CatReadyToLevelBadgeComponent::m_badges);
}

void CatReadyToLevelBadgeComponent::Show(const CatPtr& cat) {
    // Cleared before the null test, so a view given no cat drops the badge of the cat before.
    m_badges->DisableAll();
    if (cat) m_badges->SetBadgeActive(BadgeTypes::Exclamation, cat->CanLevelUp());
}

void CatReadyToLevelComponent::Describe(Type<CatReadyToLevelComponent>& type) {
    type.Optional("active", &CatReadyToLevelComponent::m_active);
}

void CatReadyToLevelComponent::Show(const CatPtr& cat) {
    // No cat hides the object whatever `m_active` is. With `m_active` false, a cat that cannot
    // level up shows it.
    Object().SetActive(cat && cat->CanLevelUp() == m_active);
}
