/*
 * Turns a server record into the state of one stall and answers questions about it. Load
 * overwrites the ids and the end time, with -1 and the minimum time standing for absent values,
 * and rebuilds the litter and its skills. BreedReadyToCollect and SkillsOf then work from what the
 * latest Load left.
 */
#include "game/breeding/BreedingStall.h"

#include "game/model/ServerTime.h"
#include "game/model/VOSKUser.h"
#include "lib/backend/core/Helpers.h"

using Ombrel::Solvane::Helpers::ValueOr;

const BreedingStall::LitterSkills* BreedingStall::SkillsOf(int catID) const {
    const auto found = std::ranges::find(m_litterCatSkills, catID, &LitterSkills::CatID);
    return found == m_litterCatSkills.end() ? nullptr : &*found;
}

bool BreedingStall::BreedReadyToCollect() const {
    return BreedInProgress() && m_breedEndTime < Utils::GetServerTime();
}

void BreedingStall::Load(const Json::Object& stall) {
    m_ID = ValueOr(stall, "id", -1);
    m_motherCatID = ValueOr(stall, "mother_id", -1);
    m_fatherCatID = ValueOr(stall, "father_id", -1);
    m_breedEndTime = DateTime::MinValue();
    // The server writes the end in 32 bits.
    if (stall.Contains("finish_time")) {
        m_breedEndTime =
            DateTime::FromUnixSeconds(static_cast<std::int32_t>(ValueOr<std::int64_t>(stall, "finish_time", 0)));
    }
    // Without an array here the earlier modifiers stay, unlike the litter, which each load
    // empties. An empty array does replace them, with an empty list.
    if (const Json& modifiers = stall["modifier_ids"]; modifiers.IsArray()) {
        std::vector<int> ids;
        for (const Json& id : modifiers.Elements()) ids.push_back(id.IntOr(-1));
        m_modifierIDs = std::move(ids);
    }

    m_litterIDs.clear();
    m_litterCatSkills.clear();
    const Json& litter = stall["litter"];
    m_litterSize = ValueOr(stall, "litter_size", 0);
    if (!litter.IsArray()) return;
    // The record's own count wins over the array's length: three entries without "litter_size"
    // give 3, but with a "litter_size" of 1 they give 1.
    if (!stall.Contains("litter_size")) m_litterSize = std::max(m_litterSize, static_cast<int>(litter.Size()));
    for (const Json& kitten : litter.Elements()) {
        if (!kitten.IsObject()) continue;
        VOSKUser::Current()->UpdateCat(kitten);
        m_litterIDs.push_back(ValueOr(kitten, "id", -1));
    }
    const Json& skillsText = stall["litter_skills"];
    // The skills come as JSON text inside a string, so they need a second parse, and the parsed
    // object repeats the key.
    if (!skillsText.IsString()) return;
    const Json skills = Json::Parse(skillsText.AsString());
    for (const Json& entry : skills["litter_skills"].Elements()) {
        m_litterCatSkills.push_back({.CatID = ValueOr(entry, "cat_id", -1),
                                     .ActiveSkillID = ValueOr(entry, "active_skill_id", ""),
                                     .ActiveSkillLevel = ValueOr(entry, "active_skill_level", -1),
                                     .PassiveSkillID = ValueOr(entry, "passive_skill_id", ""),
                                     .PassiveSkillLevel = ValueOr(entry, "passive_skill_level", -1)});
    }
}
