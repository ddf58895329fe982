/*
 * Places the photo's cats in a fixed row of slots and collects the skill buttons of the slots in
 * use. Filling or clearing sets each slot's active flag, and the button lookup relies on that
 * flag, so it must come after the fill.
 */
#include "game/photo/scoring/views/PhotoScoringSkillsUI.h"

#include "engine/assets/Type.h"
#include "engine/scene/SceneObject.h"
#include "game/breeding/cats/views/CatSkillViews.h"
#include "game/model/cats/CatComposite.h"
#include "game/photo/scoring/PhotoScoringCalculator.h"

VELMORA_TYPE(PhotoScoringSkillsUI)

void PhotoScoringSkillsUI::Describe(Type<PhotoScoringSkillsUI>& type) {
    type.Required("catComposites", &PhotoScoringSkillsUI::m_catComposites)
        .Optional("header", &PhotoScoringSkillsUI::m_header);
}

void PhotoScoringSkillsUI::Init(std::vector<CatPtr>& cats) {
    // Sorting comes before slots are assigned, and the caller's own vector keeps the new order.
    PhotoScoringCalculator::SortForSkills(cats);
    bool anySkill = false;
    for (size_t slot = 0; slot < m_catComposites.size(); ++slot) {
        const CatPtr cat = slot < cats.size() ? cats[slot] : nullptr;
        m_catComposites[slot]->Object().SetActive(static_cast<bool>(cat));
        if (!cat) continue;
        m_catComposites[slot]->Show(cat);
        // A level of -1 means locked. Cats beyond the last slot are not counted.
        for (const CatSkillData& skill : cat->Skills()) anySkill |= skill.SkillLevel() != -1;
    }
    for (const auto& header : m_header) header->SetActive(anySkill);
}

void PhotoScoringSkillsUI::Clear() {
    for (const auto& slot : m_catComposites) slot->Object().SetActive(false);
    for (const auto& header : m_header) header->SetActive(false);
}

std::vector<Handle<CatSkillComponent>> PhotoScoringSkillsUI::Buttons() const {
    std::vector<Handle<CatSkillComponent>> buttons;
    for (const auto& slot : m_catComposites) {
        if (!slot->Object().IsActiveSelf()) continue;
        // A shown cat without a skill component adds no button, so a button's index can be lower
        // than its slot's.
        if (const auto skill = slot->Object().GetComponentInChildren<CatSkillComponent>()) buttons.push_back(skill);
    }
    return buttons;
}
