/*
 * Applies skills to a photo's score record by converting it to the shared `PhotoScoring::Tally`,
 * letting the shared functions work on that, and copying the boosts back. `SetSubmitPhotoData`
 * must come first; without a record, the skill methods change nothing. The record is shared with
 * whoever handed it in, so they see the boosts at once. Pressed skills add tag boosts, while the
 * passives supply the total boosts.
 */
#include "game/photo/scoring/PhotoScoringCalculator.h"

#include <set>

#include "engine/base/Enum.h"
#include "engine/base/Strings.h"
#include "game/app/LogID.h"
#include "game/balancing/content/SkillTables.h"

using Record = PhotoScoringCalculator::SubmitPhotoData;

namespace {

// A text that is not a number gives 0.
float Multiplier(const Balancing::SkillData& skill) {
    return Strings::ParseFloat(skill.Data02).value_or(0);
}

// Empty for a null cat or one without an active skill. The view borrows the skill's own id, so it
// must not outlive the skill data.
std::string_view ActiveSkillOf(const CatPtr& cat) {
    const CatSkillData* skill = cat ? cat->GetCatSkill(SkillTypes::ACTIVE) : nullptr;
    return skill && skill->SkillData() ? std::string_view(skill->SkillData()->ID) : std::string_view();
}

}  // namespace

void PhotoScoringCalculator::SetSubmitPhotoData(std::shared_ptr<SubmitPhotoData> record) {
    m_submitPhotoData = std::move(record);
}

PhotoScoring::Tally PhotoScoringCalculator::ToTally(const SubmitPhotoData& record, float iviMultiplier) {
    PhotoScoring::Tally tally;
    tally.orderedScoringTags = record.OrderedScoringTags;
    tally.tagScores = record.TagScores;
    tally.themeTagMultipliers = record.ThemeTagMultipliers;
    tally.kittenMultiplier = record.KittenMultiplier;
    for (const auto& boost : record.TagScoreBoosts) {
        tally.tagScoreBoosts.push_back({boost.CatID, boost.SkillID, boost.TagID, boost.ScoreBoost});
    }
    for (const auto& boost : record.TotalScoreBoosts) {
        tally.totalScoreBoosts.push_back({boost.SkillID, boost.ScoreBoost, boost.Multiplier});
    }
    // The record only says whether the video boost applies; its size comes from the caller. The
    // skill methods here pass 0, so the video plays no part in their tallies.
    tally.iviMultiplier = record.IVIMultiplierBoost >= 1 ? iviMultiplier : 0;
    return tally;
}

// Copies back the two boost lists alone; scores and multipliers in the record stay as they came.
// The record must not be null, which both callers check first.
void PhotoScoringCalculator::WriteBack(const PhotoScoring::Tally& tally) {
    m_submitPhotoData->TagScoreBoosts.clear();
    for (const auto& boost : tally.tagScoreBoosts) {
        m_submitPhotoData->TagScoreBoosts.push_back({boost.catID, boost.skillID, boost.tagID, boost.scoreBoost});
    }
    m_submitPhotoData->TotalScoreBoosts.clear();
    for (const auto& boost : tally.totalScoreBoosts) {
        m_submitPhotoData->TotalScoreBoosts.push_back({boost.skillID, boost.scoreBoost, boost.multiplier});
    }
}

PhotoScoringCalculator::Activation PhotoScoringCalculator::ActivateSkill(const Balancing::SkillData& skill,
                                                                         int tagIndex) {
    if (!m_submitPhotoData) return {};
    PhotoScoring::Tally tally = ToTally(*m_submitPhotoData, 0);
    Activation result;
    switch (skill.SkillBehaviour) {
        case SkillBehaviour::BOOST_TAG:
            // A tag that cannot be read goes in as -1, since 0 could pass for a tag id.
            result.applied = PhotoScoring::BoostTag(tally, tagIndex, Strings::ParseInt(skill.Data01).value_or(-1),
                                                    Multiplier(skill), skill.ID);
            break;
        case SkillBehaviour::BOOST_NEXT_TAG:
            // Both flags are set together, so the caller can tell a boost that waits for the next
            // tag from one on the current tag.
            result.applied = result.nextTagBoosted =
                PhotoScoring::BoostNextTag(tally, tagIndex, Multiplier(skill), skill.ID);
            break;
        default:
            Log::Warning(LogID::PHOTO, "Applying unknown active skill: {0}", EnumName(skill.SkillBehaviour));
            return {};
    }
    // A skill that was not applied leaves the record untouched.
    if (result.applied) WriteBack(tally);
    return result;
}

void PhotoScoringCalculator::CalculatePassiveSkillBoosts(const std::vector<CatPtr>& cats, int currentTotalScore) {
    if (!m_submitPhotoData) return;
    std::vector<PhotoScoring::Passive> passives;
    for (const CatPtr& cat : cats) {
        if (!cat) continue;
        const CatSkillData* skill = cat->GetCatSkill(SkillTypes::PASSIVE);
        if (!skill || !skill->SkillData()) {
            Log::Info(LogID::PHOTO, "{0} Does not have a passive skill", cat->Name());
            continue;
        }
        // A passive below level 1 does not count yet.
        if (skill->SkillLevel() < 1) continue;
        const auto& data = *skill->SkillData();
        if (data.SkillBehaviour != SkillBehaviour::CAT_TAG_BOOSTS_TOTAL_SCORE) {
            Log::Warning(LogID::PHOTO, "Applying unknown passive skill: {0}", EnumName(data.SkillBehaviour));
            continue;
        }
        passives.push_back({data.ID, PhotoScoring::SkillBehaviour::CatTagBoostsTotalScore,
                            Strings::ParseInt(data.Data01).value_or(-1), Multiplier(data)});
    }
    // Pools the tags of all the cats, so one cat's passive can be met by a tag that another
    // carries. It needs its own loop: the one above skips cats without a usable passive, and their
    // tags count too.
    std::set<int> carried;
    for (const CatPtr& cat : cats) {
        if (cat) std::ranges::copy(cat->GetCatTags(), std::inserter(carried, carried.end()));
    }
    PhotoScoring::Tally tally = ToTally(*m_submitPhotoData, 0);
    PhotoScoring::AddPassiveBoosts(tally, passives, currentTotalScore, [&](int tag) { return carried.contains(tag); });
    WriteBack(tally);
}

// The shared sort gets each cat's active skill id through `ActiveSkillOf`.
void PhotoScoringCalculator::SortForSkills(std::vector<CatPtr>& cats) {
    PhotoScoring::SortForSkills(cats, ActiveSkillOf);
}
