/*
 * Loads, stores and describes breeding stalls, keeping the lists of modifiers and litter cats as
 * JSON text inside the stall's row. All creates a player's first stall when there is none, and Get
 * and SendAll go through it, so both can count on one being there. A caller changes the Stall copy
 * it was given and hands it to Save, which writes the row and puts the client's view of it into
 * the reply.
 */
#include "server/game/rules/Stalls.h"

#include <limits>

#include "server/game/rules/Cats.h"

namespace Server::Stalls {

namespace {

std::vector<int> ReadIds(const std::string& text) {
    std::vector<int> ids;
    const Json list = Json::Parse(text);
    for (const Json& id : list.Elements()) ids.push_back(id.AsInt());
    return ids;
}

std::string WriteIds(const std::vector<int>& ids) {
    Json::Array list;
    for (const int id : ids) list.push_back(id);
    return Json(std::move(list)).Dump();
}

/// From "SELECT * FROM stalls".
Stall FromRow(const SqlRow& row) {
    // The indexes follow the column order of the stalls table; index 1, the owner, is skipped
    // because the queries already select by it.
    return {.id = row[0].Int(),
            .motherId = row[2].Int(),
            .fatherId = row[3].Int(),
            .finishTime = row[4].Long(),
            .modifierIds = ReadIds(row[5].Text()),
            .litter = ReadIds(row[6].Text()),
            .collectedLitterId = row[7].Int(),
            .collectedCatId = row[8].Int()};
}

Json Describe(Call& call, const Stall& stall) {
    Json::Array modifiers, litter, skills;
    for (const int id : stall.modifierIds) modifiers.push_back(id);
    for (const int id : stall.litter) {
        Json cat = Cats::Describe(call, Cats::Get(call, id));
        const Json& active = cat["skills"][0];
        const Json& passive = cat["skills"][1];
        // The skills are copied out before the cat is moved into the litter, since active and
        // passive refer into it.
        skills.push_back(Json::Object{{"cat_id", id},
                                      {"active_skill_id", active["skill_id"]},
                                      {"active_skill_level", active["skill_level"]},
                                      {"passive_skill_id", passive["skill_id"]},
                                      {"passive_skill_level", passive["skill_level"]}});
        litter.push_back(std::move(cat));
    }
    // The client reads the time in 32 bits.
    const auto finish = static_cast<int>(std::min<std::int64_t>(stall.finishTime, std::numeric_limits<int>::max()));
    // Has to be counted before the litter is moved into the object below. The skills travel as a
    // string of JSON inside the message, not as a nested object.
    const auto size = static_cast<int>(litter.size());
    return Json::Object{{"id", stall.id},
                        {"mother_id", stall.motherId},
                        {"father_id", stall.fatherId},
                        {"finish_time", finish},
                        {"modifier_ids", std::move(modifiers)},
                        {"litter", std::move(litter)},
                        {"litter_size", size},
                        {"litter_skills", Json(Json::Object{{"litter_skills", std::move(skills)}}).Dump()}};
}

}  // namespace

std::vector<Stall> All(Call& call) {
    const auto query = [&] {
        std::vector<Stall> stalls;
        for (const auto& row :
             call.database.Query("SELECT * FROM stalls WHERE user_id = ? ORDER BY id", {call.userId})) {
            stalls.push_back(FromRow(row));
        }
        return stalls;
    };
    std::vector<Stall> stalls = query();
    if (stalls.empty()) {
        call.database.Insert("INSERT INTO stalls (user_id) VALUES (?)", {call.userId});
        // Read again so that the new stall carries its database id and the column defaults.
        stalls = query();
    }
    return stalls;
}

Stall Get(Call& call, int stallId) {
    // Called for its side effect: it creates the first stall if the player has none yet. The user
    // id in the query makes another player's stall look like a missing one.
    All(call);
    const auto row =
        call.database.QueryOne("SELECT * FROM stalls WHERE id = ? AND user_id = ?", {stallId, call.userId});
    if (!row) throw Refusal(GameError::BadRequest, "No such stall");
    return FromRow(*row);
}

void Save(Call& call, const Stall& stall) {
    // Updates only, so the stall must already have a row. The owner is part of the condition, and
    // an id that matches nothing leaves the table unchanged.
    call.database.Execute(
        "UPDATE stalls SET mother_id = ?, father_id = ?, finish_time = ?, modifier_ids = ?, litter = ?, "
        "collected_litter_id = ?, collected_cat_id = ? WHERE id = ? AND user_id = ?",
        {stall.motherId, stall.fatherId, stall.finishTime, WriteIds(stall.modifierIds), WriteIds(stall.litter),
         stall.collectedLitterId, stall.collectedCatId, stall.id, call.userId});
    call.reply["breeding_stall"] = Describe(call, stall);
}

bool IsBreeding(Call& call, int catId) {
    // Empty stalls hold -1 as mother and are left out, so a father id remaining in one does not
    // count, nor does a cat id of -1 match.
    return call.database
        .QueryOne("SELECT 1 FROM stalls WHERE user_id = ? AND mother_id != -1 AND (mother_id = ? OR father_id = ?)",
                  {call.userId, catId, catId})
        .has_value();
}

void SendAll(Call& call) {
    Json::Array stalls;
    for (const Stall& stall : All(call)) stalls.push_back(Describe(call, stall));
    call.reply["breeding_stall_list"] = std::move(stalls);
}

}  // namespace Server::Stalls
