/*
 * Keeps the player's cats: it makes them, stores them in the `cats` table, reads them back and
 * describes them to the client. A new cat goes through `Add`, which obtains an id and hands over
 * to `Save`; `Save` writes the whole record and puts the same cat into the reply, so that the
 * client follows the database. Reads and writes are bound to `call.userId`, so another player's
 * cat id finds nothing. Skills are drawn from the cat's personality, while their levels are worked
 * out from the cat's level whenever it is described.
 */
#include "server/game/rules/Cats.h"

namespace Server::Cats {

namespace {

/// From "SELECT * FROM cats".
Cat FromRow(const SqlRow& row) {
    // Columns are read by position, so the order of the table's columns matters here; column 1 is
    // skipped. The genes are stored as JSON text, as `Save` dumps them.
    return {.id = row[0].Int(),
            .type = static_cast<CatType>(row[2].Int()),
            .name = row[3].Text(),
            .isMale = row[4].Bool(),
            .genes = Json::Parse(row[5].Text()),
            .rating = row[6].Int(),
            .distribution = row[7].Text(),
            .level = row[8].Int(),
            .motherId = row[9].Int(),
            .fatherId = row[10].Int(),
            .activeSkill = row[11].Text(),
            .passiveSkill = row[12].Text(),
            .isKitten = row[13].Bool(),
            .kittenTimer = row[14].Long(),
            .extensions = row[15].Int(),
            .hasLeft = row[16].Bool(),
            .analytics = row[17].Text()};
}

std::string DrawSkill(Call& call, const Json& personality, int skillType) {
    std::vector<std::string> skills;
    for (const Json* assignment : call.tables.FindAll("cat_skill_assignment", {{"personality_id", personality}})) {
        const Json& skill = (*assignment)["skill_id"];
        // The skill table can hold a row for each level of a skill, but this only asks whether one
        // of the right type exists, so a skill with many levels is no likelier to be drawn.
        if (call.tables.Find("skill", {{"id", skill}, {"skill_type", skillType}})) skills.push_back(skill.AsString());
    }
    if (skills.empty()) throw Refusal(GameError::NoValidSkillFound, "This personality has no skills");
    return skills[call.random.Range(0, static_cast<int>(skills.size()))];
}

Json DescribeSkill(Call& call, const std::string& skill, int skillType, int catLevel) {
    return Json::Object{{"skill_id", skill}, {"skill_level", SkillLevel(call, skillType, catLevel)}};
}

}  // namespace

int SkillLevel(Call& call, int skillType, int catLevel) {
    int skillLevel = -1;
    for (const Json* step : call.tables.FindAll("cat_xp_required", {{"skill_type_unlocked", skillType}})) {
        // The last row that fits wins, so the steps must be listed by rising cat level. If levels
        // 1, 5 and 10 unlock skill levels 1, 2 and 3, a cat at level 7 has 2.
        if ((*step)["cat_level"].AsInt() <= catLevel) skillLevel = (*step)["skill_level_unlocked"].AsInt();
    }
    return skillLevel;
}

const Json* SkillAt(const Tables& tables, std::string_view skillId, int level) {
    // `SkillLevel` gives -1 for a skill not yet unlocked, which is thus read as the skill's first
    // level.
    const int wanted = level < 0 ? 1 : level;
    const Json* closest = nullptr;
    for (const Json* row : tables.FindAll("skill", {{"id", std::string(skillId)}})) {
        const int rowLevel = (*row)["level"].IntOr(0);
        // Does not depend on the order of rows. With rows for levels 1, 3 and 5, asking for 4
        // gives the row of 3. A row without a level counts as level 0.
        if (rowLevel <= wanted && (!closest || rowLevel > (*closest)["level"].IntOr(0))) closest = row;
    }
    return closest;
}

Cat Predefined(Call& call, std::string_view customCatId) {
    constexpr int Male = 2;
    const Json* found = call.tables.Find("cat_custom", {{"id", customCatId}});
    if (!found) throw Refusal(GameError::NoCustomCatDataFound, "No such cat");
    const Json& row = *found;

    Cat cat;
    cat.name = row["name"].AsString();
    cat.isMale = row["sex"] == Male;
    // The table holds the genes as JSON text within a string, so they are parsed a second time
    // here.
    cat.genes = Json::Parse(row["genes"].AsString());
    cat.rating = row["rating"].AsInt();
    cat.distribution = row["tag_quality_distribution"].AsString();
    cat.isKitten = row["is_kitten"].AsBool();
    // Must come before `DrawSkills`, which needs a personality.
    if (!cat.genes.Contains("personality")) cat.genes["personality"] = call.tables.Setting("default_gene_personality");
    DrawSkills(call, cat);
    return cat;
}

int SettingGeneId(Call& call, std::string_view geneKey, const Json& id) {
    // Only colour keys are looked up, since another gene's id may equal a colour's number. If
    // colour 12 has gene 340, then 12 gives 340; an id without a colour row is taken as a gene id
    // already.
    const Json* colour = geneKey.ends_with("_colour") ? call.tables.Find("colours", {{"id", id}}) : nullptr;
    return (colour ? (*colour)["gene_id"] : id).AsInt();
}

void DrawSkills(Call& call, Cat& cat) {
    cat.activeSkill = DrawSkill(call, cat.genes.At("personality"), ActiveSkill);
    cat.passiveSkill = DrawSkill(call, cat.genes.At("personality"), PassiveSkill);
}

std::string GainedAnalytics(std::string_view source, std::string_view exchangedFor) {
    return Json(Json::Object{{"cat_info", Json::Object{{"catSource", source}}},
                             {"currency_gained", Json::Object{{"exchangedFor", exchangedFor}}}})
        .Dump();
}

Cat Add(Call& call, Cat cat) {
    // Inserts a bare row just to obtain the id; `Save` then fills in the other columns, as it can
    // only update a row that exists.
    cat.id = static_cast<int>(call.database.Insert("INSERT INTO cats (user_id) VALUES (?)", {call.userId}));
    // Kittens still in a litter get no timer. It is set before `Save` so that both the row and the
    // reply carry it.
    if (cat.isKitten && cat.type == CatType::Owned) {
        cat.kittenTimer = call.now + call.tables.Setting("kitten_seconds").AsLong();
    }
    Save(call, cat);
    return cat;
}

void Save(Call& call, const Cat& given) {
    // Missing skills are drawn on a copy. They reach the row and the reply but not the caller's
    // cat, which must be read again to see them.
    Cat cat = given;
    // Photos and the cat screens count on both skills of every cat that the player owns or is visited by.
    if (cat.type != CatType::Litter && (cat.activeSkill.empty() || cat.passiveSkill.empty())) DrawSkills(call, cat);
    call.database.Execute(
        "UPDATE cats SET type = ?, name = ?, is_male = ?, genes = ?, rating = ?, distribution = ?, level = ?, "
        "mother_id = ?, father_id = ?, active_skill = ?, passive_skill = ?, is_kitten = ?, kitten_timer = ?, "
        "extensions = ?, has_left = ?, analytics = ? WHERE id = ? AND user_id = ?",
        {static_cast<int>(cat.type), cat.name, cat.isMale, cat.genes.Dump(), cat.rating, cat.distribution, cat.level,
         cat.motherId, cat.fatherId, cat.activeSkill, cat.passiveSkill, cat.isKitten, cat.kittenTimer, cat.extensions,
         cat.hasLeft, cat.analytics, cat.id, call.userId});
    PutEntry(call.reply["cat_list_modified"], "id", Describe(call, cat));
}

Cat Get(Call& call, int catId) {
    const auto row = call.database.QueryOne("SELECT * FROM cats WHERE id = ? AND user_id = ?", {catId, call.userId});
    // A cat of another player is refused just like one that does not exist.
    if (!row) throw Refusal(GameError::InvalidCat, "No such cat");
    return FromRow(*row);
}

Cat GetOwned(Call& call, int catId) {
    Cat cat = Get(call, catId);
    // Guests, litter kittens and rehomed cats are all refused. `Owned` selects by the same two
    // conditions, so they should change together.
    if (cat.type != CatType::Owned || cat.hasLeft) throw Refusal(GameError::InvalidCat, "Not one of your cats");
    return cat;
}

std::vector<Cat> Owned(Call& call) {
    std::vector<Cat> cats;
    for (const auto& row :
         call.database.Query("SELECT * FROM cats WHERE user_id = ? AND type = ? AND NOT has_left ORDER BY id",
                             {call.userId, static_cast<int>(CatType::Owned)})) {
        cats.push_back(FromRow(row));
    }
    return cats;
}

// Genes go out as a JSON string, not as a nested object, and the skills in the order active,
// passive.
Json Describe(Call& call, const Cat& cat) {
    return Json::Object{{"id", cat.id},
                        {"cat_type_id", static_cast<int>(cat.type)},
                        {"name", cat.name},
                        {"sex", cat.isMale ? "male" : "female"},
                        {"genes", cat.genes.Dump()},
                        {"rating", cat.rating},
                        {"tag_quality_distribution", cat.distribution},
                        {"level", cat.level},
                        {"parent_1", cat.motherId},
                        {"parent_2", cat.fatherId},
                        {"skills", Json::Array{DescribeSkill(call, cat.activeSkill, ActiveSkill, cat.level),
                                               DescribeSkill(call, cat.passiveSkill, PassiveSkill, cat.level)}},
                        {"is_kitten", cat.isKitten},
                        {"kitten_timer", cat.kittenTimer},
                        {"kitten_timer_extended", cat.extensions},
                        {"deleted", cat.hasLeft},
                        {"location_id", -1},
                        {"anx_data", cat.analytics}};
}

void SendAll(Call& call) {
    // Guests come and go all day. Of those who have gone, the client only needs the parents.
    const auto rows = call.database.Query(
        "SELECT * FROM cats WHERE user_id = ?1 AND (type = ?2 OR NOT has_left OR id IN ("
        "SELECT mother_id FROM cats WHERE user_id = ?1 UNION SELECT father_id FROM cats WHERE user_id = ?1)) ORDER BY "
        "id",
        {call.userId, static_cast<int>(CatType::Owned)});
    Json::Array cats;
    for (const auto& row : rows) cats.push_back(Describe(call, FromRow(row)));
    // The full list already includes what was saved so far in this request. A `Save` after this
    // call starts a new list of modified cats.
    call.reply.Remove("cat_list_modified");
    call.reply["cat_list"] = std::move(cats);
}

}  // namespace Server::Cats
