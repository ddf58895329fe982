/*
 * Combines the static rows of the node table with each player's stored grades to decide which
 * nodes are open, and records new results. Unlock checks load the grades into a map, then compare
 * places in the table: nodes with an order id follow one line across the saga, the others follow
 * their own arc. Record is the one writer of grades and photos here, and it answers with the node
 * as read back from the database. Failed tries are stored too, as -1, so a stored row alone does
 * not mean a pass.
 */
#include "server/game/rules/Saga.h"

#include <algorithm>
#include <map>
#include <vector>

namespace Server::Saga {

namespace {

constexpr std::string_view Table = "saga_map_node";

// Gives -1 for a field that holds no whole number, which callers rely on: a missing order id marks
// an event node, and a missing gate count reads as no gate.
int Int(const Json& row, std::string_view key) {
    return row[key].IntOr(-1);
}

// Loads the player's grades with one query, so that loops over the table can look nodes up without
// a query each. Nodes never tried are absent, and failed ones are present with -1.
std::map<std::string, int, std::less<>> Grades(Call& call) {
    std::map<std::string, int, std::less<>> grades;
    for (const auto& row :
         call.database.Query("SELECT node_id, highest_grade FROM saga_nodes WHERE user_id = ?", {call.userId})) {
        grades[row[0].Text()] = row[1].Int();
    }
    return grades;
}

bool IsPassed(const std::map<std::string, int, std::less<>>& grades, const std::string& nodeId) {
    const auto found = grades.find(nodeId);
    return found != grades.end() && found->second >= 0;
}

/// The rows of one arc, by their place in it.
std::vector<const Json*> ArcRows(Call& call, int arcId) {
    std::vector<const Json*> rows;
    for (const Json& row : call.tables.Rows(Table)) {
        if (Int(row, "arc_id") == arcId) rows.push_back(&row);
    }
    // The table need not list an arc in playing order, and the unlock walk depends on it. Rows
    // that share a place keep their table order.
    std::ranges::stable_sort(rows, {}, [](const Json* row) { return Int(*row, "arc_node_id"); });
    return rows;
}

// A count below 1 means no gate. With a count of 5, the arc named by the row must hold at least
// five nodes at grade 0; merely passing them does not count.
bool IsGateOpen(Call& call, const Json& row) {
    const int required = Int(row, "required_maxed_nodes");
    return required < 1 || MaxedNodes(call, Int(row, "required_maxed_nodes_arc")) >= required;
}

bool IsEventNodeUnlocked(Call& call, const Json& row, const std::map<std::string, int, std::less<>>& grades) {
    if (!IsGateOpen(call, row)) return false;
    for (const Json* before : ArcRows(call, Int(row, "arc_id"))) {
        // Reaching the node's own place means that everything before it was passed. For place 3,
        // the nodes at places 1 and 2 must have a grade of 0 or more, while others at place 3 are
        // not asked for.
        if (Int(*before, "arc_node_id") >= Int(row, "arc_node_id")) return true;
        if (!IsPassed(grades, (*before)["id"].AsString())) return false;
    }
    return true;
}

Json NodeObject(Call& call, std::string_view nodeId) {
    Json::Array photos;
    for (const auto& row : call.database.Query(
             "SELECT photo_id FROM saga_node_photos WHERE user_id = ? AND node_id = ? ORDER BY photo_id",
             {call.userId, nodeId})) {
        photos.push_back(row[0].Int());
    }
    return Json::Object{
        {"node_id", nodeId}, {"highest_grade", Grade(call, nodeId)}, {"node_photos", std::move(photos)}};
}

}  // namespace

void CreateTables(Database& database) {
    database.RunScript(R"(
        CREATE TABLE IF NOT EXISTS saga_nodes (
            user_id INTEGER NOT NULL REFERENCES players,
            node_id TEXT NOT NULL,
            highest_grade INTEGER NOT NULL,            -- the best grade reached, 0 the top one; -1 never passed
            PRIMARY KEY (user_id, node_id));

        CREATE TABLE IF NOT EXISTS saga_node_photos (
            user_id INTEGER NOT NULL REFERENCES players,
            node_id TEXT NOT NULL,
            photo_id INTEGER NOT NULL,
            PRIMARY KEY (user_id, photo_id));

        CREATE TABLE IF NOT EXISTS chapter_claims (
            user_id INTEGER NOT NULL REFERENCES players,
            chapter_id TEXT NOT NULL,
            claimed INTEGER NOT NULL,
            PRIMARY KEY (user_id, chapter_id));
    )");
}

const Json& Row(Call& call, std::string_view nodeId) {
    const Json* row = call.tables.Find(Table, {{"id", nodeId}});
    if (!row) throw Refusal(GameError::SagaMapNodeNotFound, "No such node");
    return *row;
}

int Grade(Call& call, std::string_view nodeId) {
    const auto row = call.database.QueryOne("SELECT highest_grade FROM saga_nodes WHERE user_id = ? AND node_id = ?",
                                            {call.userId, nodeId});
    return row ? row->front().Int() : -1;
}

int MaxedNodes(Call& call, int arcId) {
    const auto grades = Grades(call);
    // Only grade 0 counts, so a node at 1 is passed but not maxed, and a node without a record is
    // neither.
    return static_cast<int>(std::ranges::count_if(ArcRows(call, arcId), [&](const Json* row) {
        const auto found = grades.find((*row)["id"].AsString());
        return found != grades.end() && found->second == 0;
    }));
}

int HighestCompletedOrder(Call& call) {
    const auto grades = Grades(call);
    // Event nodes have negative order ids, so passing them leaves this at -1 and cannot open
    // anything on the main line.
    int highest = -1;
    for (const Json& row : call.tables.Rows(Table)) {
        if (IsPassed(grades, row["id"].AsString())) highest = std::max(highest, Int(row, "order_id"));
    }
    return highest;
}

bool IsUnlocked(Call& call, const Json& row) {
    const auto grades = Grades(call);
    const int order = Int(row, "order_id");
    if (order < 0) return IsEventNodeUnlocked(call, row, grades);

    // The node after the furthest one passed is the next to play; every node before it is open.
    const int highest = HighestCompletedOrder(call);
    // Finds the smallest order above the highest passed one, since order ids may have gaps. With
    // orders 10, 20 and 30 and 10 passed, next becomes 20: 10 is open, 20 depends on its gate, and
    // 30 is locked. If nothing lies beyond the highest, next stays -1 and the whole main line is
    // open.
    int next = -1;
    for (const Json& other : call.tables.Rows(Table)) {
        const int otherOrder = Int(other, "order_id");
        if (otherOrder > highest && (next < 0 || otherOrder < next)) next = otherOrder;
    }
    if (next < 0 || order < next) return true;
    return order == next && IsGateOpen(call, row);
}

void CheckUnlocked(Call& call, const Json& row) {
    if (!IsUnlocked(call, row)) throw Refusal(GameError::MapNodeNotUnlocked, "The node is locked");
}

bool Record(Call& call, std::string_view nodeId, int photoId, int grade) {
    const int before = Grade(call, nodeId);
    // Lower is better, but negatives are failures, so a plain minimum would let a failure wipe out
    // a pass. From 2, a grade of 0 gives 0 and a grade of -1 keeps 2; from -1, any new grade is
    // taken.
    const int best = before < 0 ? grade : (grade < 0 ? before : std::min(before, grade));
    call.database.Execute(
        "INSERT INTO saga_nodes VALUES (?, ?, ?) ON CONFLICT DO UPDATE SET highest_grade = excluded.highest_grade",
        {call.userId, nodeId, std::max(best, -1)});
    // A negative photo id records the grade without a photo. The table's key is the player and the
    // photo, so a photo already handed in stays with its first node.
    if (photoId >= 0) {
        call.database.Execute("INSERT OR IGNORE INTO saga_node_photos VALUES (?, ?, ?)",
                              {call.userId, nodeId, photoId});
    }
    // Must follow both writes, because NodeObject reads the grade and the photos from the
    // database.
    call.reply["photo_node_submitted"] = NodeObject(call, nodeId);
    return before < 0 && best >= 0;
}

void SendAll(Call& call) {
    Json::Array nodes;
    for (const auto& row :
         call.database.Query("SELECT node_id FROM saga_nodes WHERE user_id = ? ORDER BY rowid", {call.userId})) {
        nodes.push_back(NodeObject(call, row[0].Text()));
    }
    call.reply["saga_node_list"] = std::move(nodes);
}

std::vector<std::string> AchievementNames(const Tables& tables) {
    std::vector<std::string> names;
    for (const Json& chapter : tables.Rows("chapter")) {
        // Stays null for a chapter whose arc has no nodes, which then adds no name. On equal
        // places the earlier row wins.
        const Json* last = nullptr;
        for (const Json& row : tables.Rows(Table)) {
            if (row["arc_id"] == chapter["saga_arc_id"] &&
                (!last || Int(row, "arc_node_id") > Int(*last, "arc_node_id"))) {
                last = &row;
            }
        }
        if (last) names.push_back("SagaMapNode-" + (*last)["id"].AsString());
    }
    return names;
}

Json::Array ClaimedChapters(Call& call) {
    Json::Array chapters;
    for (const auto& row : call.database.Query(
             "SELECT chapter_id FROM chapter_claims WHERE user_id = ? ORDER BY claimed, chapter_id", {call.userId})) {
        chapters.push_back(row[0].Text());
    }
    return chapters;
}

}  // namespace Server::Saga
