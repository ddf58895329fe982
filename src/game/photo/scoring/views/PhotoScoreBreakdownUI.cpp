/*
 * Turns a submission's record into rows of text, bars and icons. The main view derives a breakdown
 * from the record, finds the highest tag score, and then fills three groups in turn: scoring tags,
 * multipliers and passive skills. The rows are existing scene objects that each call reuses, so
 * every group loops over its slots rather than its data, hiding the slots left over and logging a
 * warning when there are too few. Multipliers travel to the rows as the part above 1, and the rows
 * add the 1 back for display.
 */
#include "game/photo/scoring/views/PhotoScoreBreakdownUI.h"

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/ImageGraphic.h"
#include "game/app/LogID.h"
#include "game/model/cats/CatSkillManager.h"
#include "game/photo/scoring/PhotoScoreBreakdown.h"
#include "lib/text/components/LocaliseSmartText.h"

VELMORA_TYPE(PhotoScoreBreakdownTagUI)
VELMORA_TYPE(PhotoScoreBreakdownPassiveSkillsUI)
VELMORA_TYPE(PhotoScoreBreakdownUI)

namespace {

std::shared_ptr<Sprite> SkillSprite(const std::string& skillID) {
    const auto skills = CatSkillManager::Instance();
    // Without a skill manager the sprite is null, and the callers pass that on to the icon.
    return skills ? skills->GetCatSkillSprite(skillID) : nullptr;
}

}  // namespace

void PhotoScoreBreakdownTagUI::Describe(Type<PhotoScoreBreakdownTagUI>& type) {
    using Self = PhotoScoreBreakdownTagUI;
    type.Required("tagText", &Self::m_tagText)
        .Optional("skillIcons", &Self::m_skillIcons)
        .Required("scoringTagUI", &Self::m_scoringTagUI)
        .Required("themeTagUI", &Self::m_themeTagUI)
        .Required("bar", &Self::m_barTransform)
        .Required("likesText", &Self::m_likesText)
        .Required("multiplierText", &Self::m_themeTagMultiplierText);
}

void PhotoScoreBreakdownTagUI::ShowLayout(bool scoring) {
    // The two layouts share one row object, and each switch sets both, so a row reused for another
    // kind of entry never shows the two together.
    m_scoringTagUI->SetActive(scoring);
    m_themeTagUI->SetActive(!scoring);
}

void PhotoScoreBreakdownTagUI::SetTagText(int tagID) {
    // The tag's name comes from a text key built on its id: tag 12 reads `items.type_12`.
    m_tagText->SetKey(Format("items.type_{0}", tagID));
}

void PhotoScoreBreakdownTagUI::ShowTagScore(int tagID, int tagScore, int maxScore,
                                            const std::vector<std::string>& appliedSkills) {
    ShowLayout(true);
    SetTagText(tagID);
    RectTransform& bar = RectTransform::Of(*m_barTransform);
    // The width is relative to the best tag of the same photo, so `maxScore` has to be the same
    // for all rows of one breakdown or their bars can't be compared.
    bar.SetSize(Horizontal, PhotoScoreBreakdown::BarWidth(tagScore, maxScore));
    // A tag that scored nothing keeps its text but has no bar.
    m_barTransform->SetActive(tagScore > 0);
    m_likesText->SetText("submit.tag_likes", tagScore);
    if (appliedSkills.size() > m_skillIcons.size()) {
        Log::Warning(LogID::PHOTO, "Not enough skill icons to display skills on score breakdown bar");
    }
    // Running over the icons keeps the index in range and clears icons left from an earlier score.
    // With three skills and two icons, the first two skills show and the third is dropped after
    // the warning.
    for (size_t i = 0; i < m_skillIcons.size(); ++i) {
        const bool shown = i < appliedSkills.size();
        m_skillIcons[i]->Object().SetActive(shown);
        if (shown) m_skillIcons[i]->SetSprite(SkillSprite(appliedSkills[i]));
    }
}

void PhotoScoreBreakdownTagUI::ShowThemeTagMultiplier(int tagID, float multiplier) {
    ShowLayout(false);
    SetTagText(tagID);
    // `multiplier` is the bonus above 1, so 0.5 is displayed as 1.5.
    m_themeTagMultiplierText->SetText("submit.multiplier", multiplier + 1);
}

void PhotoScoreBreakdownTagUI::ShowArbitraryMultiplier(const std::string& tagKey, float multiplier) {
    ShowLayout(false);
    m_tagText->SetKey(tagKey);
    m_themeTagMultiplierText->SetText("submit.multiplier", multiplier + 1);
}

void PhotoScoreBreakdownPassiveSkillsUI::Describe(Type<PhotoScoreBreakdownPassiveSkillsUI>& type) {
    using Self = PhotoScoreBreakdownPassiveSkillsUI;
    type.Required("skillObjects", &Self::m_skillObjects)
        .Required("skillIcons", &Self::m_skillIcons)
        .Required("multiplierTexts", &Self::m_multiplierText);
}

void PhotoScoreBreakdownPassiveSkillsUI::ShowPassiveSkills(
    const VOSK::Online::AVOSKPhotoNodeService::SubmitPhotoData& record) {
    const auto& boosts = record.TotalScoreBoosts;
    if (boosts.size() > m_skillObjects.size()) {
        Log::Warning(LogID::PHOTO, "Not enough skill icons to display passive skills on score breakdown");
    }
    for (size_t slot = 0; slot < m_skillObjects.size(); ++slot) {
        const bool shown = slot < boosts.size();
        m_skillObjects[slot]->SetActive(shown);
        if (!shown) continue;
        // The object, icon and text lists are configured separately and may differ in length. The
        // object list sets how many slots there are, and a slot beyond either of the other lists
        // goes without that part.
        if (slot < m_skillIcons.size()) m_skillIcons[slot]->SetSprite(SkillSprite(boosts[slot].SkillID));
        if (slot < m_multiplierText.size())
            m_multiplierText[slot]->SetText("submit.multiplier", boosts[slot].Multiplier + 1);
    }
}

void PhotoScoreBreakdownUI::Describe(Type<PhotoScoreBreakdownUI>& type) {
    type.Required("tagRows", &PhotoScoreBreakdownUI::m_tagUI)
        .Required("multiplierRows", &PhotoScoreBreakdownUI::m_themeTagUI)
        .Optional("passiveSkills", &PhotoScoreBreakdownUI::m_passiveSkillsUI);
}

void PhotoScoreBreakdownUI::Show(const SubmitPhotoDataPtr& record) {
    m_photoData = record;
    // A null record returns here with the rows still as the last record drew them.
    if (!record) return;
    const PhotoScoreBreakdown breakdown = PhotoScoreBreakdown::Of(*record);

    if (m_tagUI.size() < breakdown.tags.size()) {
        Log::Warning(LogID::PHOTO, "Not enough tag UI for the number of scoring tags we need to show");
    }
    int maxScore = 0;
    // The maximum is taken over the record's own scores and starts at 0, so it is 0 when there are
    // no tags or none scored above zero.
    for (const auto& [tag, score] : record->TagScores) maxScore = std::max(maxScore, score);
    for (size_t i = 0; i < m_tagUI.size(); ++i) {
        const bool shown = i < breakdown.tags.size();
        m_tagUI[i]->Object().SetActive(shown);
        if (shown) {
            const auto& row = breakdown.tags[i];
            m_tagUI[i]->ShowTagScore(row.tagID, row.score, maxScore, row.skillIDs);
        }
    }

    if (m_themeTagUI.size() < breakdown.multipliers.size()) {
        Log::Warning(LogID::PHOTO, "Not enough theme tag UI for the number of theme tags we need to show");
    }
    for (size_t i = 0; i < m_themeTagUI.size(); ++i) {
        const bool shown = i < breakdown.multipliers.size();
        m_themeTagUI[i]->Object().SetActive(shown);
        if (!shown) continue;
        const auto& row = breakdown.multipliers[i];
        // An id of -1 marks a multiplier that belongs to no tag, so it is named by the kitten text
        // key instead of an item key. In both branches `shown` is the full factor: 1.5 goes in as
        // 0.5 and the row adds the 1 again.
        if (row.tagID == -1) {
            m_themeTagUI[i]->ShowArbitraryMultiplier(std::string(PhotoScoreBreakdown::KITTEN_TAG), row.shown - 1);
        } else {
            m_themeTagUI[i]->ShowThemeTagMultiplier(row.tagID, row.shown - 1);
        }
    }
    if (m_passiveSkillsUI) {
        // The panel hides as a whole when there are no boosts; the call below still runs and
        // switches off each slot.
        m_passiveSkillsUI->Object().SetActive(!record->TotalScoreBoosts.empty());
        m_passiveSkillsUI->ShowPassiveSkills(*record);
    }
}
