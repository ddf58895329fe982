#include "engine/base/Strings.h"
#include "server/game/rules/Energy.h"
#include "server/game/rules/Missions.h"
#include "server/game/rules/Player.h"
#include "server/game/rules/Rewards.h"
#include "server/game/rules/Saga.h"
#include "server/game/services/Services.h"

namespace Server {

namespace {

/// "0:50-1:40-2:30": the experience that each grade earns.
int ExperienceOfGrade(const std::string& gradeXP, int grade) {
    for (const std::string& pair : Strings::Split(gradeXP, '-')) {
        const auto parts = Strings::Split(pair, ':');
        if (parts.size() == 2 && Strings::ParseInt(parts[0]) == grade) return Strings::ParseInt(parts[1]).value_or(0);
    }
    return 0;
}

/// A top-graded node is passed again without a photo: it pays what another top-graded photo would, the most coins,
/// the experience of the top grade and one draw of its machine, for the energy of a photo.
void Simulate(Call& call) {
    const std::string& nodeId = call.arguments.Text("reference_id");
    const Json& row = Saga::Row(call, nodeId);
    const Json* task = call.tables.Find("photo_node", {{"id", row["id"]}});
    if (!task) throw Refusal(GameError::PhotoNodeNotFound, "The node has no photo task");
    if (Saga::Grade(call, nodeId) != 0) throw Refusal(GameError::PhotoNodeNotMaxed, "Only a top-graded node");
    Saga::CheckUnlocked(call, row);

    Energy::Spend(call, Energy::Photo, call.tables.Setting("photo_submit_energy_cost").AsInt());
    Reward reward;
    reward.softCurrency = (*task)["sc_max"].AsInt();
    reward.xp = ExperienceOfGrade((*task)["grade_xp"].AsString(), 0);
    if (const std::string& gacha = (*task)["gacha_id"].AsString(); !gacha.empty())
        Rewards::AddDraw(call, gacha, reward);
    call.reply["received_reward"] = Rewards::Grant(call, reward);
}

/// A chapter's top reward, once every node of its arc has the top grade.
void ClaimChapterReward(Call& call) {
    const std::string& chapterId = call.arguments.Text("chapter_id");
    const Json* chapter = call.tables.Find("chapter", {{"id", chapterId}});
    if (!chapter) throw BadArgument("No such chapter");
    const std::string& rewardId = (*chapter)["platinum_reward_id"].AsString();
    if (rewardId.empty()) throw Refusal(GameError::InvalidRewardID, "The chapter has no top reward");

    const int arc = (*chapter)["saga_arc_id"].AsInt();
    int nodes = 0;
    for (const Json& row : call.tables.Rows("saga_map_node")) nodes += row["arc_id"].AsInt() == arc ? 1 : 0;
    if (nodes == 0 || Saga::MaxedNodes(call, arc) < nodes) {
        throw Refusal(GameError::ChapterNotMaxed, "Every node of the chapter needs the top grade");
    }
    if (call.database.Execute("INSERT OR IGNORE INTO chapter_claims VALUES (?, ?, ?)",
                              {call.userId, chapterId, call.now}) == 0) {
        throw Refusal(GameError::ChapterRewardAlreadyClaimed, "The reward has been claimed");
    }
    call.reply["received_reward"] = Rewards::Grant(call, Rewards::FromRow(call, rewardId));
    Player::SendUser(call);
}

/// Sets a node's grade as though a photo had earned it, for tests and the debug tools.
void DebugSetNode(Call& call) {
    const std::string& nodeId = call.arguments.Text("node_id");
    Saga::CheckUnlocked(call, Saga::Row(call, nodeId));
    Saga::Record(call, nodeId, -1, call.arguments.Int("grade"));
    Missions::CountNodePhoto(call, call.arguments.Int("grade"));
}

}  // namespace

void AddSagaService(Router& router) {
    router.Add("POST", "photo_node/simulate", Simulate);
    // The player's own simulate button goes here; the handler allows it only at a top-graded node.
    router.AddOpenAdmin("POST", "debug_photo_node/simulate", Simulate);
    router.Add("POST", "photo_node/claim_platinum_reward", ClaimChapterReward);
    router.AddAdmin("POST", "debug_saga_node", DebugSetNode);
}

}  // namespace Server
