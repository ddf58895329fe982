#pragma once

#include "server/game/Call.h"

#include <string>
#include <string_view>

/// The player's way through the saga map: the best grade reached on each node, the photos handed in to it, and the
/// chapters whose top reward has been claimed. Grades are whole numbers, 0 the top one; a negative grade is a failure.
namespace Server::Saga {

void CreateTables(Database& database);

/// The node's row. Refuses an id that the table lacks.
const Json& Row(Call& call, std::string_view nodeId);
/// -1 when the player has never passed it, or never tried.
int Grade(Call& call, std::string_view nodeId);
/// How many nodes of the arc the player has taken to the top grade.
int MaxedNodes(Call& call, int arcId);
/// The largest order id among the nodes the player has passed; -1 for none.
int HighestCompletedOrder(Call& call);

/// Whether the player may play the node now: every node before it in the saga has been passed, and its gate, a number
/// of nodes of some arc at the top grade, is met. A chapter event's node also needs the nodes before it in its arc.
bool IsUnlocked(Call& call, const Json& row);
/// Refuses a locked node.
void CheckUnlocked(Call& call, const Json& row);

/// Records a photo handed in to the node with its grade, and adds the node to the reply as "photo_node_submitted".
/// Returns whether this is the node's first pass.
bool Record(Call& call, std::string_view nodeId, int photoId, int grade);

/// "SagaMapNode-" and the id of each chapter's last node, the back end's achievements by default.
std::vector<std::string> AchievementNames(const Tables& tables);

/// Adds every node the player has a record of to the reply, as "saga_node_list".
void SendAll(Call& call);
/// The chapters whose top reward the player has claimed, for the "user" message.
Json::Array ClaimedChapters(Call& call);

}  // namespace Server::Saga
