/*
 * Turns a cat's JSON into fields, genes, visuals, skills and tag qualities, and answers questions
 * about the cat from them. `Load` serves both server messages and custom cats, and may run again
 * on the same object to refresh it. Tag scores start from the rating and level, which give a
 * total; the total is shared among body, pattern and personality, and a tag then takes the quality
 * of the gene that carries it. Breeding, visits and costs are looked up in the game's shared
 * state.
 */
#include "game/model/cats/CatData.h"

#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/balancing/BalancingData.h"
#include "game/balancing/content/CatLevelTables.h"
#include "game/balancing/content/CatScoreTables.h"
#include "game/balancing/content/CustomCatTables.h"
#include "game/balancing/content/SkillTables.h"
#include "game/model/PhotoRequirement.h"
#include "game/model/VOSKUser.h"
#include "game/model/cats/IBreedingStalls.h"
#include "game/model/items/Affordability.h"
#include "lib/backend/core/Helpers.h"

using Ombrel::Solvane::Helpers::ToNumber;
using Ombrel::Solvane::Helpers::ValueOr;

std::shared_ptr<CatData> CatData::FromCustom(const Balancing::CatCustomData& custom) {
    auto cat = std::make_shared<CatData>();
    cat->Load(custom.ToCatDictionary());
    return cat;
}

void CatData::Load(const Json& cat) {
    m_data = cat;
    m_id = ValueOr(cat, "id", -1);
    m_name = ValueOr(cat, "name", "");
    m_motherID = ValueOr(cat, "parent_1", -1);
    m_fatherID = ValueOr(cat, "parent_2", -1);
    m_rehomed = ValueOr(cat, "deleted", false);
    m_level = ValueOr(cat, "level", 1);
    m_rating = ValueOr(cat, "rating", 0);
    m_tagQualityDistribution = ValueOr(cat, "tag_quality_distribution", "");
    m_isKitten = ValueOr(cat, "is_kitten", false);
    LoadKittenTimer(cat);
    m_locationId = ValueOr(cat, "location_id", -1);
    // Without this key the sex stays as it was, and so does the type below, whereas most fields
    // fall back to a fixed default. Text other than "male" or "female" gives `None`.
    if (cat.Contains("sex")) {
        const std::string sex = ValueOr(cat, "sex", "");
        m_sex = sex == "male" ? Sex::Male : sex == "female" ? Sex::Female : Sex::None;
    }
    m_anxData = ValueOr(cat, "anx_data", "");
    m_catType = static_cast<Type>(ValueOr(cat, "cat_type_id", static_cast<int>(m_catType)));

    // The genes come first, because the visuals are built from them.
    m_genes.Load(cat.Members());
    m_visuals.UpdateFrom(m_genes);
    m_visuals.UpdateKitten(m_isKitten);
    // Relies on the rating, level and distribution read above.
    EvaluateTagQualityScores();

    // Loading again would otherwise append the skills a second time.
    m_skills.clear();
    for (const Json& skill : cat["skills"].Elements()) m_skills.emplace_back(skill);
}

void CatData::LoadKittenTimer(const Json& cat) {
    const auto timer = m_isKitten ? ToNumber<int64_t>(cat["kitten_timer"]) : std::nullopt;
    // An empty optional compares as less than 2, so `*timer` is read only when there is a value. A
    // timer of 1 leaves no model, but still refreshes the extension below.
    m_kittenGrowthTimeModel = timer >= 2 ? TimeModel::CreateOrUpdate(*timer, m_kittenGrowthTimeModel) : nullptr;
    // Without a timer the previous extension is kept.
    if (timer) m_kittenTimerExtended = ValueOr(cat, "kitten_timer_extended", 0);
}

Json CatData::SaveCatDetails() const {
    // Any sex but female is written as "male", and the genes go in as a string of JSON, not as a
    // nested object.
    return Json::Object{{"id", m_id},
                        {"name", m_name},
                        {"sex", m_sex == Sex::Female ? "female" : "male"},
                        {"parent_1", m_motherID},
                        {"parent_2", m_fatherID},
                        {"cat_type_id", static_cast<int>(m_catType)},
                        {"genes", m_genes.Save().Dump()}};
}

std::optional<DateTime> CatData::KittenGrowthTimestamp() const {
    return m_kittenGrowthTimeModel ? std::optional(m_kittenGrowthTimeModel->ToDateTime()) : std::nullopt;
}

std::shared_ptr<const GuestCatData> CatData::GuestData() const {
    const VOSKUser* user = VOSKUser::Current();
    if (!user || !IsVisitorCat()) return nullptr;
    // The special guest's record is held apart from `GuestCats`, so it is tried first.
    if (const auto& special = user->SpecialGuestCatData(); special && special->ID() == m_id) return special;
    const auto stay = user->GuestCats().find(m_id);
    return stay == user->GuestCats().end() ? nullptr : stay->second;
}

bool CatData::IsBreeding() const {
    // Without a breeding manager that offers this interface, the cat counts as not breeding.
    const auto breeding = AsInterface<IBreedingStalls>(GameContext::Instance()->BreedingManager);
    return breeding && breeding->IsBreeding(m_id);
}

bool CatData::CanLevelUp() const {
    const VOSKUser* user = VOSKUser::Current();
    if (m_rehomed || !user || m_level >= user->MaxCatLevel()) return false;
    // Costs are filed under the level to be reached: a cat at level 4 reads the entry for 5.
    // Without an entry it cannot level up.
    const auto next = BalancingData::InUse().Get<CatXPRequiredBalancingData>().GetDataForLevel(m_level + 1);
    return next &&
           Utils::CanAffordCosts({{CurrencyType::CatXP, next->XpRequired}, {CurrencyType::Soft, next->SCRequired}});
}

const CatSkillData* CatData::GetCatSkill(SkillTypes skillType) const {
    // The pointer returned leads into `m_skills`, so it is good only until the next `Load` clears
    // the list. Skills without data are passed over.
    const auto skill = std::ranges::find_if(
        m_skills, [=](const CatSkillData& own) { return own.SkillData() && own.SkillData()->SkillType == skillType; });
    return skill == m_skills.end() ? nullptr : &*skill;
}

std::shared_ptr<const Balancing::CatRatingData> CatData::FindRating() const {
    auto rating = BalancingData::InUse().Get<CatRatingBalancingData>().GetRatingData(m_rating);
    if (!rating) Log::Error(LogID::DATA, "[{0}-{1}] Cannot get rating data {2}", m_id, m_name, m_rating);
    return rating;
}

std::optional<CatData::TagQualities> CatData::ShareOut(float total) const {
    const auto& table = BalancingData::InUse().Get<CatTagQualityDistributionBalancingData>();
    if (const auto shares = table.GetDistributionData(m_tagQualityDistribution)) {
        // With a total of 200 and a body share of 0.5, the body gets 100.
        return TagQualities{total * shares->Body, total * shares->Pattern, total * shares->Personality};
    }
    Log::Error(LogID::DATA, "[{0}-{1}] Tag quality distribution is null {2}", m_id, m_name, m_rating);
    return std::nullopt;
}

void CatData::EvaluateTagQualityScores() {
    // If the rating or the distribution is not found, the previous qualities stay in place.
    if (const auto rating = FindRating())
        m_tagQualities = ShareOut(GetTagScore(*rating, m_level)).value_or(m_tagQualities);
}

// Works out the qualities at another level without changing the cat. A failure gives default
// qualities here, not the cat's present ones.
CatData::TagQualities CatData::GetFutureTagQualityScores(int targetLevel) const {
    const auto rating = FindRating();
    if (!rating) return {};
    if (targetLevel < 0 || targetLevel > rating->TotalLevels) {
        Log::Error(LogID::DATA, "Invalid target cat level: {0}", targetLevel);
        return {};
    }
    return ShareOut(GetTagScore(*rating, targetLevel)).value_or(TagQualities{});
}

float CatData::GetTagScore(const Balancing::CatRatingData& rating, int level) {
    // Level 1 is the start of the scale and `TotalLevels` its end. With 10 levels and totals from
    // 20 to 110, level 4 is 3/9 of the way and gives 50.
    const float progress = Maths::InverseLerp(1, static_cast<float>(rating.TotalLevels), static_cast<float>(level));
    return Maths::Lerp<float>(rating.StartingTotalTagQuality, rating.FinalTotalTagQuality, progress);
}

int CatData::GetTagQuality(GeneType geneType) const {
    // Each quality is rounded by itself, so the three may not add up exactly to the total.
    if (geneType == GeneType::Pattern) return Maths::RoundToInt(m_tagQualities.Pattern);
    if (geneType == GeneType::Body) return Maths::RoundToInt(m_tagQualities.Body);
    if (geneType == GeneType::Personality) return Maths::RoundToInt(m_tagQualities.Personality);
    Log::Error(LogID::DATA,
               "Gene Type passed in to GetTagQuality not valid GeneType ({0})) as they don't have Tag Qualities",
               EnumName(geneType));
    return -1;
}

int CatData::GetTagScore(int tagID) const {
    const GenePtr carrier = m_genes.GetGeneDataFromTag(tagID);
    for (const GeneType type : {GeneType::Body, GeneType::Pattern, GeneType::Personality}) {
        // Only these three genes are tried, so a tag carried by another gene, or by none, scores 0
        // and never the -1 of `GetTagQuality`.
        if (carrier && carrier == m_genes.GetGene(type)) return GetTagQuality(type);
    }
    return 0;
}

int CatData::GetTagScoreTotal(const std::vector<int>& tagIDs) const {
    int total = 0;
    // Tags add up one by one: two tags on a body gene of quality 30 give 60, and a tag listed
    // twice counts twice.
    for (const int tagID : tagIDs) total += GetTagScore(tagID);
    return total;
}

int CatData::GetTagPowerForRequirement(const PhotoRequirement* requirement) const {
    // No requirement means no power, so callers may pass null.
    return requirement ? GetTagScoreTotal(requirement->GetPowerTags()) : 0;
}
