#pragma once

#include "server/game/Call.h"

namespace Server {

enum class CatType { Owned = 1, Guest = 2, Litter = 3 };

struct Cat {
    /// 0 until the cat is added.
    int id = 0;
    CatType type = CatType::Owned;
    std::string name;
    bool isMale = false;
    /// Gene ids under each of `Cats::GeneKeys`, and under each with "_hidden" appended.
    Json genes = Json::Object();
    int rating = 1;
    std::string distribution;
    int level = 1;
    int motherId = -1;
    int fatherId = -1;
    std::string activeSkill;
    std::string passiveSkill;
    bool isKitten = false;
    /// When a kitten may grow up; 0 while its timer has not been started.
    std::int64_t kittenTimer = 0;
    int extensions = 0;
    /// Rehomed, or a guest who has gone. The record stays, as its kittens name it as a parent.
    bool hasLeft = false;
    /// What the client has yet to report to its analytics.
    std::string analytics;
};

namespace Cats {

inline constexpr int ActiveSkill = 1;
inline constexpr int PassiveSkill = 2;

/// In the order of the gene types' ids, which start at 1.
inline constexpr std::string_view GeneKeys[] = {"pattern",          "eyes",       "body", "primary_colour",
                                                "secondary_colour", "personality"};

/// A cat of the predefined-cat table, with skills that suit its personality. It is not added yet.
Cat Predefined(Call& call, std::string_view customCatId);
/// A gene id that a setting gives; the settings may give a colour by its old number.
int SettingGeneId(Call& call, std::string_view geneKey, const Json& id);
/// Draws an active and a passive skill from those of the cat's personality.
void DrawSkills(Call& call, Cat& cat);
/// The level of a cat's skill of that type (`ActiveSkill` or `PassiveSkill`), which is -1 while the cat is too low for
/// it.
int SkillLevel(Call& call, int skillType, int catLevel);
/// The row of a skill at a level, or, when the table has none at that level, at the highest level below it; nullptr
/// when it has none at or below it. A negative level counts as level 1. The device reads the skill table the same way.
const Json* SkillAt(const Tables& tables, std::string_view skillId, int level);

/// Gives the cat its id, and starts a kitten's timer.
Cat Add(Call& call, Cat cat);
/// What the client reports of a cat that the player has just gained: where it came from, and the gain itself.
std::string GainedAnalytics(std::string_view source, std::string_view exchangedFor);
void Save(Call& call, const Cat& cat);

/// Any cat of this player's, whether or not it is still there. Refuses any other id.
Cat Get(Call& call, int catId);
/// As `Get`, but the player must own the cat now.
Cat GetOwned(Call& call, int catId);
std::vector<Cat> Owned(Call& call);

/// The whole record, as the client reads it.
Json Describe(Call& call, const Cat& cat);
void SendAll(Call& call);

}  // namespace Cats

}  // namespace Server
