#pragma once

#include "game/balancing/CatSex.h"
#include "game/balancing/content/SkillTypes.h"
#include "game/model/TimeModel.h"
#include "game/model/cats/CatGenes.h"
#include "game/model/cats/CatSkillData.h"
#include "game/model/cats/CatVisuals.h"

class GuestCatData;
struct PhotoRequirement;

namespace Balancing {
struct CatCustomData;
struct CatRatingData;
}  // namespace Balancing

/// The client's copy of one cat as the game server describes it. The player record owns it and loads it again in place
/// whenever the server sends the cat; everything else holds a `CatPtr`.
class CatData {
public:
    using Sex = ::CatSex;
    enum class Type { Error, UserOwned, GuestCat, LitterCat };

    struct TagQualities {
        float Body = 0, Pattern = 0, Personality = 0;
    };

    /// An authored cat, as the server would describe it.
    static std::shared_ptr<CatData> FromCustom(const Balancing::CatCustomData& custom);

    /// A key that is left out resets its field, except for the sex, the type and the genes.
    void Load(const Json& cat);
    /// The main keys of `Load`.
    Json SaveCatDetails() const;

    int ID() const { return m_id; }
    const std::string& Name() const { return m_name; }
    int MotherID() const { return m_motherID; }
    int FatherID() const { return m_fatherID; }
    int LocationID() const { return m_locationId; }
    int AudioVoiceIndex() const { return m_audioVoiceIndex; }
    Sex CatSex() const { return m_sex; }
    void SetCatSex(Sex sex) { m_sex = sex; }
    const CatGenes& Genes() const { return m_genes; }
    const CatVisuals& Visuals() const { return m_visuals; }
    /// JSON text that analytics sends along with events about this cat.
    const std::string& ANXData() const { return m_anxData; }
    Type CatType() const { return m_catType; }
    bool Rehomed() const { return m_rehomed; }
    int Level() const { return m_level; }
    int Rating() const { return m_rating; }
    const std::vector<CatSkillData>& Skills() const { return m_skills; }
    /// As it was last loaded.
    const Json& Data() const { return m_data; }

    bool IsKitten() const { return m_isKitten; }
    std::optional<DateTime> KittenGrowthTimestamp() const;
    const std::shared_ptr<TimeModel>& KittenGrowthTimeModel() const { return m_kittenGrowthTimeModel; }
    int KittenTimerExtended() const { return m_kittenTimerExtended; }

    bool IsVisitorCat() const { return m_catType == Type::GuestCat; }
    /// A visitor's stay; null for any other cat.
    std::shared_ptr<const GuestCatData> GuestData() const;
    bool FreeToPerformAction() const { return !m_rehomed; }
    /// Whether it is a parent of a breed in progress.
    bool IsBreeding() const;
    /// Whether the next level exists, is open to the player and can be paid for now.
    bool CanLevelUp() const;
    /// Null when the cat has no skill of the type.
    const CatSkillData* GetCatSkill(SkillTypes skillType) const;
    std::vector<int> GetCatTags() const { return m_genes.GetGeneTags(); }
    std::array<int, 6> GetGeneIds() const { return m_genes.GetAllGeneIDs(); }

    const std::string& TagQualityDistribution() const { return m_tagQualityDistribution; }
    float BodyTagQuality() const { return m_tagQualities.Body; }
    float PatternTagQuality() const { return m_tagQualities.Pattern; }
    float PersonalityTagQuality() const { return m_tagQualities.Personality; }
    void EvaluateTagQualityScores();
    /// Zeros, and logged, for a level that the cat's rating does not have.
    TagQualities GetFutureTagQualityScores(int targetLevel) const;
    /// Rounded. Only the pattern, the body and the personality have one.
    int GetTagQuality(GeneType geneType) const;
    /// The total tag quality of a cat of that rating and level.
    static float GetTagScore(const Balancing::CatRatingData& rating, int level);
    /// What one tag is worth on this cat.
    int GetTagScore(int tagID) const;
    int GetTagScoreTotal(const std::vector<int>& tagIDs) const;
    /// 0 without a requirement.
    int GetTagPowerForRequirement(const PhotoRequirement* requirement) const;

private:
    void LoadKittenTimer(const Json& cat);
    std::shared_ptr<const Balancing::CatRatingData> FindRating() const;
    std::optional<TagQualities> ShareOut(float total) const;

    int m_id = -1;
    std::string m_name;
    int m_motherID = -1;
    int m_fatherID = -1;
    int m_locationId = -1;
    int m_audioVoiceIndex = 0;
    Sex m_sex = Sex::None;
    CatGenes m_genes;
    CatVisuals m_visuals;
    std::string m_anxData;
    Type m_catType = Type::UserOwned;
    bool m_rehomed = false;
    int m_level = 1;
    int m_rating = 0;
    std::string m_tagQualityDistribution;
    TagQualities m_tagQualities;
    std::vector<CatSkillData> m_skills;
    bool m_isKitten = false;
    std::shared_ptr<TimeModel> m_kittenGrowthTimeModel;
    int m_kittenTimerExtended = 0;
    Json m_data;
};

using CatPtr = std::shared_ptr<const CatData>;
