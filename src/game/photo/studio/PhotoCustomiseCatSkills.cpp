/*
 * Shows the passive skills of the cats placed in the photo, and whether the photo's cats switch
 * each one on. The panel refills its entries from the manager's list when the placed cats change
 * or a cat levels up. An entry receives its own cat and the whole list, because its active state
 * depends on the other cats too.
 */
#include "game/photo/studio/PhotoCustomiseCatSkills.h"

#include "engine/assets/Type.h"
#include "engine/base/Strings.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/balancing/BalancingManager.h"
#include "game/balancing/content/GeneTables.h"
#include "game/balancing/content/SkillTables.h"
#include "game/breeding/cats/levelup/CatLevelUpPopup.h"
#include "game/model/cats/CatData.h"
#include "game/model/cats/CatSkillData.h"
#include "game/model/cats/CatSkillManager.h"
#include "game/photo/studio/PhotoCustomiseCatManager.h"
#include "lib/text/localisation/LocalisationManager.h"

VELMORA_TYPE(PhotoCustomiseCatPassiveSkillUI)
VELMORA_TYPE(PhotoCustomiseCatSkillsUI)

void PhotoCustomiseCatPassiveSkillUI::Describe(Type<PhotoCustomiseCatPassiveSkillUI>& type) {
    using Skill = PhotoCustomiseCatPassiveSkillUI;
    type.Required("icons", &Skill::m_icons)
        .Optional("skillName", &Skill::m_skillName)
        .Required("activeState", &Skill::m_activeState)
        .Required("inactiveState", &Skill::m_inactiveState);
}

void PhotoCustomiseCatPassiveSkillUI::Show(const CatPtr& cat, const std::vector<CatPtr>& catsInPhoto) {
    // Cleared first, so that after an exit for no cat or no passive skill a language change finds
    // nothing to translate.
    m_skill = nullptr;
    if (!cat) return Object().SetActive(false);
    m_catID = cat->ID();
    if (cat->Skills().empty()) {
        Object().SetActive(false);
        // A litter cat may lack skills; for another type it is logged as a data error. The entry
        // is hidden either way.
        if (cat->CatType() != CatData::Type::LitterCat)
            Log::Error(LogID::DATA, "{0} Does not have any skills", cat->Name());
        return;
    }
    for (const CatSkillData& skill : cat->Skills()) {
        if (skill.SkillData() && skill.SkillData()->SkillType == SkillTypes::PASSIVE) {
            m_skill = std::make_shared<CatSkillData>(skill);
            break;
        }
    }
    if (!m_skill) {
        Object().SetActive(false);
        return Log::Error(LogID::DATA, "{0} Does not have a passive skill", cat->Name());
    }
    // A passive skill at level 0 hides the entry without an error, unlike a missing one.
    if (m_skill->SkillLevel() <= 0) return Object().SetActive(false);

    Object().SetActive(true);
    const auto sprite =
        CatSkillManager::Exists() ? CatSkillManager::Instance()->GetCatSkillSprite(m_skill->SkillID()) : nullptr;
    if (!sprite) Log::Warning(LogID::DATA, "Cannot find icon for skill {0}", m_skill->SkillID());
    for (const auto& icon : m_icons) {
        if (icon && sprite) icon->SetSprite(sprite);
    }
    LocalisationManager::OnLanguageChangedEvent().Subscribe(this, &PhotoCustomiseCatPassiveSkillUI::TranslateName);
    TranslateName();
    const bool active = IsActive(catsInPhoto);
    m_activeState->SetActive(active);
    m_inactiveState->SetActive(!active);
}

// The name goes into the text already translated, so a language change has to fetch it again.
void PhotoCustomiseCatPassiveSkillUI::TranslateName() {
    if (m_skillName && m_skill && m_skill->SkillData())
        m_skillName->SetText("studio.cat_name", m_skill->SkillData()->GetTranslatedNameText(m_skill->SkillLevel()));
}

// The skill's Data01 is read as a gene tag, and one matching gene on one cat is enough. With
// Data01 "12", a gene tagged 12 on the second of three cats activates it. The skill's own cat
// counts as well, since the panel passes the full list. Text that is no number leaves the skill
// inactive.
bool PhotoCustomiseCatPassiveSkillUI::IsActive(const std::vector<CatPtr>& catsInPhoto) const {
    if (!m_skill || !m_skill->SkillData()) return false;
    const auto tag = Strings::ParseInt(m_skill->SkillData()->Data01);
    if (!tag) return false;
    const auto& genes = BalancingManager::Get<GeneBalancingData>();
    for (const auto& cat : catsInPhoto) {
        for (const int geneID : cat->GetGeneIds()) {
            if (const auto gene = genes.GetByID(geneID); gene && gene->ContainsTag(*tag)) return true;
        }
    }
    return false;
}

void PhotoCustomiseCatSkillsUI::Describe(Type<PhotoCustomiseCatSkillsUI>& type) {
    using Panel = PhotoCustomiseCatSkillsUI;
    type.Required("catManager", &Panel::m_catManager)
        .Required("skills", &Panel::m_skills)
        .Optional("upPosition", &Panel::m_upPosition)
        .Optional("downPosition", &Panel::m_downPosition)
        .Optional("animationTime", &Panel::m_animationTime)
        .Required("rect", &Panel::m_rect);
}

void PhotoCustomiseCatSkillsUI::OnFirstFrame() {
    // The manager raises this event after an unsuppressed removal too, so it covers both
    // directions.
    m_catManager->OnCatEquipped.Subscribe(this, &PhotoCustomiseCatSkillsUI::RefreshSkillsUI);
    // A placed cat levelled up from its entry: its skills' levels change.
    CatLevelUpPopup::OnCatLevelUp().Subscribe(this, &PhotoCustomiseCatSkillsUI::RefreshSkillsUI);
    // Cats seated before the subscription are picked up here.
    RefreshSkillsUI();
}

void PhotoCustomiseCatSkillsUI::OnDestroy() {
    if (m_catManager) m_catManager->OnCatEquipped.Unsubscribe(this);
    CatLevelUpPopup::OnCatLevelUp().Unsubscribe(this);
}

// Entries follow the order of the manager's seats, not of placing. With two cats and three
// entries, the third is hidden.
void PhotoCustomiseCatSkillsUI::RefreshSkillsUI() {
    const auto placed = m_catManager->GetCatsEquippedInPhoto();
    for (size_t i = 0; i < m_skills.size(); ++i) {
        if (!m_skills[i]) continue;
        if (i < placed.size()) {
            // Activated before Show, which may hide the entry again; the other way round, a cat
            // without a skill would get a visible entry.
            m_skills[i]->Object().SetActive(true);
            m_skills[i]->Show(placed[i], placed);
        } else {
            m_skills[i]->Object().SetActive(false);
        }
    }
}

void PhotoCustomiseCatSkillsUI::SetPosition(bool up) {
    if (up == m_up) return;
    m_up = up;
    m_move.Kill();
    // Starts from the current height, so a reversal halfway does not jump: stopped at 40 between 0
    // and 100, it runs from 40 to 0 in the full animation time.
    const float start = m_rect->AnchoredPosition().y, end = up ? m_upPosition : m_downPosition;
    m_move = Tween::Value(this, start, end, m_animationTime, [this](float y) {
        if (m_rect) m_rect->SetAnchoredPosition({m_rect->AnchoredPosition().x, y});
    });
}
