/*
 * Hands mission requests to the Missions rules, which do the work: the handlers here pick
 * arguments out of the call and, for a collect, put the returned reward in the reply.
 */
#include "server/game/rules/Missions.h"
#include "server/game/services/Services.h"

namespace Server {

namespace {

void Refresh(Call& call) {
    Missions::SendAll(call);
}

/// An objective's reward, or a mission's tiers: the request names one or the other.
void Collect(Call& call) {
    // The objective is looked for first, so a request that names both claims the objective and
    // leaves the mission uncollected.
    if (call.arguments.Has("objective_id")) {
        call.reply["received_reward"] = Missions::ClaimObjective(call, call.arguments.Int("objective_id"));
    } else if (call.arguments.Has("mission_id")) {
        call.reply["received_reward"] = Missions::CollectMission(call, call.arguments.Int("mission_id"));
    } else {
        throw BadArgument("Which mission or objective?");
    }
}

void Skip(Call& call) {
    // "watches" may be left out and then counts as 0.
    Missions::Skip(call, call.arguments.Int("mission_id"), call.arguments.Int("skip_timer"),
                   call.arguments.Has("watches") ? call.arguments.Int("watches") : 0);
}

void CompleteMission(Call& call) {
    Missions::DebugCompleteMission(call, call.arguments.Int("mission_id"));
}

void ReplaceMission(Call& call) {
    Missions::DebugReplaceMission(call, call.arguments.Int("mission_id"));
}

void ExpireMission(Call& call) {
    Missions::DebugExpire(call, call.arguments.Int("mission_id"));
}

void CompleteObjective(Call& call) {
    // The largest int is at least any int count an objective can ask for, so its target needn't be
    // looked up here.
    Missions::DebugSetCount(call, call.arguments.Int("objective_id"), std::numeric_limits<int>::max());
}

void SetObjective(Call& call) {
    Missions::DebugSetCount(call, call.arguments.Int("objective_id"), call.arguments.Int("count"));
}

void ReplaceObjective(Call& call) {
    // The objective to replace is given as a number, its replacement as text.
    Missions::DebugReplaceObjective(call, call.arguments.Int("objective_id"), call.arguments.Text("new_objective"));
}

}  // namespace

// "missions/progress" is not among these routes: AddPhotoService adds it.
void AddMissionsService(Router& router) {
    router.Add("GET", "missions/refresh", Refresh);
    router.Add("POST", "missions/collect", Collect);
    router.Add("POST", "missions/skip", Skip);
    // From here on the routes change missions and objectives directly, so they go through AddAdmin
    // rather than Add.
    router.AddAdmin("POST", "missions/complete_mission", CompleteMission);
    router.AddAdmin("POST", "missions/replace_mission", ReplaceMission);
    router.AddAdmin("POST", "missions/expire_mission", ExpireMission);
    router.AddAdmin("POST", "missions/complete_objective", CompleteObjective);
    router.AddAdmin("POST", "missions/set_objective", SetObjective);
    router.AddAdmin("POST", "missions/replace_objective", ReplaceObjective);
}

}  // namespace Server
