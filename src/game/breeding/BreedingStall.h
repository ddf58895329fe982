#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/DateTime.h"
#include "engine/base/Json.h"

/// One of the player's breeding stalls, as the game server last described it: the parents, the litter that the server
/// has rolled, the modifiers in use and the end of the breed. `BreedingManager` owns the records and updates them in
/// place, so a view that holds one sees every change.
class BreedingStall {
public:
    struct LitterSkills {
        int CatID = -1;
        std::string ActiveSkillID;
        int ActiveSkillLevel = -1;
        std::string PassiveSkillID;
        int PassiveSkillLevel = -1;
    };

    int ID() const { return m_ID; }
    int MotherCatID() const { return m_motherCatID; }
    int FatherCatID() const { return m_fatherCatID; }
    const std::vector<int>& LitterIDs() const { return m_litterIDs; }
    /// The first kitten of the litter, which the player collects, or -1 without one.
    int FirstLitterID() const { return m_litterIDs.empty() ? -1 : m_litterIDs.front(); }
    int LitterSize() const { return m_litterSize; }
    const std::vector<LitterSkills>& LitterCatCatSkills() const { return m_litterCatSkills; }
    const LitterSkills* SkillsOf(int catID) const;
    const DateTime& BreedEndTime() const { return m_breedEndTime; }
    /// None until the server names some.
    const std::optional<std::vector<int>>& ModifierIDs() const { return m_modifierIDs; }
    int FirstModifierID() const { return m_modifierIDs && !m_modifierIDs->empty() ? m_modifierIDs->front() : -1; }

    /// From the start of a breed until the server empties the stall when a kitten is collected.
    bool BreedInProgress() const { return m_motherCatID != -1; }
    /// In progress, and the end time is strictly before the server's time.
    bool BreedReadyToCollect() const;

    /// Reads a "breeding_stall" record. Each kitten of its litter goes to the player's cats.
    void Load(const Json::Object& stall);

    /// The manager has announced this stall's readiness since it was last loaded.
    bool BreedEndProcessed = false;

private:
    int m_ID = -1;
    int m_motherCatID = -1;
    int m_fatherCatID = -1;
    std::vector<int> m_litterIDs;
    int m_litterSize = 0;
    std::vector<LitterSkills> m_litterCatSkills;
    DateTime m_breedEndTime = DateTime::MinValue();
    std::optional<std::vector<int>> m_modifierIDs;
};

using BreedingStallPtr = std::shared_ptr<BreedingStall>;
