#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The arithmetic of a photo's likes. The game server scores with it and the submit screen plays the same steps back,
// so the two always agree. Every step rounds down, in single precision.

namespace PhotoScoring {

/// What a skill row's behaviour does.
enum class SkillBehaviour { Invalid = 0, CatTagBoostsTotalScore = 1, BoostTag = 1001, BoostNextTag = 1002 };

/// The active skill whose cat leads the photo's cats.
inline constexpr std::string_view LeadingActiveSkill = "boosts_conventional";

/// floor(multiplier x total).
int Share(float multiplier, int total);

/// The threshold of one grade: percentage x (max - min) + min, cut toward zero.
int GradeThreshold(float percentage, int minScore, int maxScore);
/// The best grade whose threshold the likes reach, with grade 0 the best; -1 for none.
int GradeOf(int likes, const std::vector<int>& thresholds);

struct TagBoost {
    int catID = -1;
    std::string skillID;
    int tagID = -1;
    int scoreBoost = 0;
};

struct TotalBoost {
    std::string skillID;
    int scoreBoost = 0;
    float multiplier = 0;
};

/// What the player is told of a score, and what it adds up to.
struct Tally {
    std::vector<int> orderedScoringTags;
    std::map<int, int> tagScores;
    /// In the order in which they apply, which is the reply's.
    std::vector<std::pair<int, float>> themeTagMultipliers;
    float kittenMultiplier = 0;
    std::vector<TagBoost> tagScoreBoosts;
    std::vector<TotalBoost> totalScoreBoosts;
    /// The rewarded video's share; 0 without one.
    float iviMultiplier = 0;

    int TagScore(int tagID) const;
};

/// A tag skill pressed at the scoring tag `tagIndex`: the tag's score and the boost last given to it, times the
/// multiplier. Appends the boost and returns true, or returns false when the skill's tag is not the one scoring.
bool BoostTag(Tally& tally, int tagIndex, int skillTag, float multiplier, std::string skillID);
/// A next-tag skill: the multiplier times the next tag's own score. False on the last tag.
bool BoostNextTag(Tally& tally, int tagIndex, float multiplier, std::string skillID);

/// A cat's passive skill, as far as scoring goes.
struct Passive {
    std::string skillID;
    SkillBehaviour behaviour = SkillBehaviour::Invalid;
    int tag = -1;
    float multiplier = 0;
};

/// Rebuilds `totalScoreBoosts` from the cats' passives, in the cats' order, on top of `total`. A passive counts when
/// `carried` says that some cat of the photo has its tag, and each skill counts once.
void AddPassiveBoosts(Tally& tally, const std::vector<Passive>& passives, int total,
                      const std::function<bool(int tag)>& carried);

/// The running total after each step: every scoring tag with its boosts, every theme, the kitten, every passive and the
/// video. The last is the likes.
std::vector<int> RunningTotals(const Tally& tally);
/// The total before the passives.
int TotalBeforePassives(const Tally& tally);

/// Orders the photo's cats as their skills are shown and their passives apply: the cat whose active skill is
/// `LeadingActiveSkill` first, then by active skill id from the last in text order to the first, cats with the same
/// skill in the order they came.
template <class Cat, class ActiveSkill>
void SortForSkills(std::vector<Cat>& cats, ActiveSkill activeSkillOf) {
    std::ranges::stable_sort(cats, [&](const Cat& a, const Cat& b) {
        const std::string_view first = activeSkillOf(a), second = activeSkillOf(b);
        const bool aLeads = first == LeadingActiveSkill, bLeads = second == LeadingActiveSkill;
        if (aLeads != bLeads) return aLeads;
        return first > second;
    });
}

}  // namespace PhotoScoring
