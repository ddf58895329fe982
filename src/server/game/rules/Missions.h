#pragma once

#include "server/game/Call.h"

/// The player's missions: one of each mission row, each with its row's number of objectives. An objective counts what
/// the player does from the moment it is dealt; a complete one is claimed for its reward, and every claim adds one to
/// the mission's value, whose tiers are collected as it passes their thresholds. Each day the claimed objectives make
/// room for new ones; each week the mission starts again.
namespace Server::Missions {

void CreateTables(Database& database);

/// The objective subtypes that the server counts, which are the only ones it deals.
enum class Subtype {
    BreedTimes = 11,
    BreedWithVisitor = 12,
    Rehome = 41,
    PhotoAny = 51,
    PassAny = 61,
    GradeAtMost = 62,
    EventSubmit = 71,
    EventVote = 72,
    LevelFurniture = 81,
    LevelCat = 82,
    BuyGacha = 92,
    EarnCurrency = 101,
    SpendCurrency = 104,
    WatchVideo = 111,
    SharePhoto = 112,
};

/// Counts `amount` towards the player's unclaimed objectives of the subtype. `value` is what the objective's first
/// value must admit: the currency for currency objectives, the grade reached for grade objectives (which admit it when
/// it is at most their value); -1 for subtypes without one. The objectives that moved go into the reply.
void Progress(Call& call, Subtype subtype, int amount = 1, int value = -1);

/// A photo taken for a saga node, with its grade: it counts as a photo, and as a pass when the grade is 0 or more.
void CountNodePhoto(Call& call, int grade);

/// Deals what is due, and adds every mission and objective to the reply as "missions".
void SendAll(Call& call);

/// Pays the objective's reward once it is complete, once; returns the "received_reward".
Json ClaimObjective(Call& call, int objectiveId);
/// Pays every tier whose threshold the mission's value has passed since its last collection.
Json CollectMission(Call& call, int missionId);
/// Brings the mission's next daily reset forward: all of it for premium currency (by the skip table), or part of it
/// for each video watched.
void Skip(Call& call, int missionId, int mode, int watches);

/// For tests and the debug tools; each sends what changed.
void DebugSetCount(Call& call, int objectiveId, int count);
void DebugCompleteMission(Call& call, int missionId);
/// Ends the mission's week now; the reply carries its successor.
void DebugExpire(Call& call, int missionId);
/// Starts the mission again at once, with new objectives.
void DebugReplaceMission(Call& call, int missionId);
/// Puts another objective row in the objective's place, from nothing done.
void DebugReplaceObjective(Call& call, int objectiveId, std::string_view objectiveRowId);

}  // namespace Server::Missions
