#include "server/game/rules/Leaderboards.h"
#include "server/backend/BackEndCall.h"

#include <algorithm>

// The back end's leaderboards, in the three forms that its clients speak. A board ranks a figure of the player's game
// that the server counts itself: a submission says only "count me now", and the score that it carries is not
// believed. A board by event id is that of a leaderboard event, which the game server ranks by the players' photos.

namespace Server {

namespace {

struct Board {
    std::string_view name;
    Sql score;
};

// Each a figure of the player's game, 0 for a player whom the game server has not seen.
constexpr Board Boards[] = {
    {"player_level", "SELECT COALESCE((SELECT level FROM players WHERE user_id = ?), 0)"},
    // Cats kept: a visiting guest or an unnamed litter is not the player's.
    {"cat_count", "SELECT COUNT(*) FROM cats WHERE user_id = ? AND type = 1 AND has_left = 0"},
};

constexpr int DefaultRows = 10;
constexpr int MostRows = 100;

const Board& BoardNamed(std::string_view name) {
    const auto board = std::ranges::find(Boards, name, &Board::name);
    if (board == std::end(Boards)) throw BackEndRefusal(BackEndError::Unknown, "No such leaderboard");
    return *board;
}

// Every board has one partition.
void RefuseOtherPartitions(const Arguments& arguments, std::string_view key) {
    if (arguments.Has(key) && arguments.Int(key) != 0) throw BackEndRefusal(BackEndError::Unknown, "No such partition");
}

int RowCount(const Arguments& arguments, std::string_view key) {
    const int asked = arguments.Has(key) ? arguments.Int(key) : 0;
    return asked < 1 ? DefaultRows : std::min(asked, MostRows);
}

struct Row {
    int userId;
    std::string alias;
    std::int64_t score;
    std::string metadata;
    int rank;
};

/// Best first: an equal score ranks the lower user id first, so no two players share a rank.
std::vector<Row> Ranking(const BackEndCall& call, const Board& board) {
    std::vector<Row> rows;
    for (SqlRow& row : call.database.Query(R"(
            SELECT scores.user_id, users.alias, scores.score, scores.metadata FROM backend_scores AS scores
            JOIN users ON users.id = scores.user_id WHERE scores.board = ? ORDER BY scores.score DESC, scores.user_id)",
                                           {board.name})) {
        rows.push_back({row[0].Int(), row[1].Text(), row[2].Long(), row[3].Text(), static_cast<int>(rows.size()) + 1});
    }
    return rows;
}

/// The player's place, or none when they have never been counted.
std::optional<Row> PlaceOf(const BackEndCall& call, const Board& board) {
    std::vector<Row> rows = Ranking(call, board);
    const auto place = std::ranges::find(rows, call.userId, &Row::userId);
    return place == rows.end() ? std::nullopt : std::optional(std::move(*place));
}

std::vector<Row> EventBoard(BackEndCall& call) {
    std::vector<Row> rows;
    for (const Leaderboards::Place& place : EventRanking(call)) {
        rows.push_back({place.userId, place.alias, place.score, {}, place.rank});
    }
    return rows;
}

/// The player's figure as it is now, kept when it beats the best that the board holds for them.
Json::Object Count(BackEndCall& call, const Board& board, std::string_view metadata) {
    const std::int64_t score = call.database.QueryOne(board.score, {call.userId})->front().Long();
    const std::optional<Row> before = PlaceOf(call, board);
    const bool isBest = !before || score > before->score;
    if (isBest) {
        call.database.Execute(R"(
            INSERT INTO backend_scores (board, user_id, score, metadata) VALUES (?, ?, ?, ?)
            ON CONFLICT DO UPDATE SET score = excluded.score, metadata = excluded.metadata)",
                              {board.name, call.userId, score, metadata});
    }
    const Row place = PlaceOf(call, board).value();
    return {
        {"name", board.name}, {"rank", place.rank}, {"highscore", isBest}, {"score", place.score}, {"partition", 0}};
}

constexpr std::size_t MostMetadataBytes = 256;

std::string MetadataOf(const Arguments& arguments) {
    if (!arguments.Has("score_metadata")) return {};
    const std::string& metadata = arguments.Text("score_metadata");
    if (metadata.size() > MostMetadataBytes) throw BadArgument("\"score_metadata\" is too long");
    return metadata;
}

struct Shown {
    bool publicState = false;
    bool metadata = false;
};

Json RowRecord(const BackEndCall& call, const Row& row, Shown shown) {
    Json::Object record{
        {"user_id", row.userId}, {"alias", row.alias}, {"score", row.score}, {"rank", row.rank}, {"partition", 0}};
    if (shown.publicState) {
        const auto state = call.database.QueryOne(
            "SELECT state FROM public_texts WHERE store = 'state' AND user_id = ?", {row.userId});
        if (state) record.Set("public_state", state->front().Text());
    }
    if (shown.metadata && !row.metadata.empty()) record.Set("score_metadata", row.metadata);
    return record;
}

/// `count` rows from the `first`, counted from 0.
Json::Array Slice(const BackEndCall& call, const std::vector<Row>& ranking, std::size_t first, int count, Shown shown) {
    Json::Array rows;
    for (std::size_t index = first; index < ranking.size() && index < first + count; ++index) {
        rows.push_back(RowRecord(call, ranking[index], shown));
    }
    return rows;
}

/// The player in the middle of `count` rows, or the top when they are not on the board.
Json::Array AroundPlayer(const BackEndCall& call, const std::vector<Row>& ranking, int count, Shown shown) {
    const auto place = std::ranges::find(ranking, call.userId, &Row::userId);
    if (place == ranking.end()) return Slice(call, ranking, 0, count, shown);
    const auto index = static_cast<std::size_t>(place - ranking.begin());
    return Slice(call, ranking, index - std::min<std::size_t>(index, count / 2), count, shown);
}

Json::Array PlayerOnly(const BackEndCall& call, const std::vector<Row>& ranking, Shown shown) {
    const auto place = std::ranges::find(ranking, call.userId, &Row::userId);
    return place == ranking.end() ? Json::Array() : Json::Array{RowRecord(call, *place, shown)};
}

// Versions 1.1 and 2.0, on the paths of both.
Json::Object Submit(BackEndCall& call) {
    if (call.arguments.Has("event_id")) return SubmitEventScore(call);
    RefuseOtherPartitions(call.arguments, "partition");
    call.arguments.Long("score");  // read, so that a malformed one is refused, but not believed
    const Board& board = BoardNamed(call.arguments.Text("lb_name"));
    return {{"submissions", Json::Array{Count(call, board, MetadataOf(call.arguments))}}};
}

Json::Object Read(BackEndCall& call) {
    RefuseOtherPartitions(call.arguments, "ranks_partition");
    const std::vector<Row> ranking =
        call.arguments.Has("event_id") ? EventBoard(call) : Ranking(call, BoardNamed(call.arguments.Text("lb_name")));
    const Shown shown{call.arguments.Flag("with_public_user_state"), call.arguments.Flag("score_metadata")};
    const int count = RowCount(call.arguments, "limit_results");
    const std::string& type = call.arguments.Text("lb_type");

    Json::Object reply;
    if (type == "all") {
        reply.Set("scores", AroundPlayer(call, ranking, count, shown));
    } else if (type == "all_top" || type == "ranks") {
        reply.Set("scores", Slice(call, ranking, 0, count, shown));
    } else if (type == "all_top_with_user" || type == "ranks_with_user") {
        reply.Set("scores", Slice(call, ranking, 0, count, shown));
        reply.Set("user_scores", AroundPlayer(call, ranking, count, shown));
    } else if (type == "user" || type == "user_and_friends") {
        // An anonymous account has no friends.
        reply.Set("scores", PlayerOnly(call, ranking, shown));
    } else {
        throw BadArgument("\"lb_type\" names no slice");
    }
    reply.Set("meta", Json::Object{{"num_partition", 1}, {"leaderboard_size", std::ssize(ranking)}});
    return reply;
}

// Version 1.0.
Json::Object PostScores(BackEndCall& call) {
    const Arguments entry = call.arguments.Object("leaderboards");
    entry.Long("score");  // read, so that a malformed one is refused, but not believed
    const Board& board = BoardNamed(entry.Text("name"));
    return {{"submissions", Json::Array{Count(call, board, MetadataOf(entry))}}};
}

Json::Object GetScores(BackEndCall& call) {
    const Arguments query = call.arguments.Object("leaderboards");
    const Board& board = BoardNamed(query.Text("name"));
    const Shown shown{query.Flag("with_states"), query.Flag("score_metadata")};
    const std::vector<Row> ranking = Ranking(call, board);
    const std::string& type = query.Text("type");

    Json::Array rows;
    if (type == "ranks") {
        std::vector<int> ranks = query.Ints("ranks");
        if (ranks.size() > MostRows) throw BadArgument("\"ranks\" asks for too many");
        for (const int rank : ranks) {
            if (rank >= 1 && rank <= std::ssize(ranking)) {
                rows.push_back(RowRecord(call, ranking[static_cast<std::size_t>(rank - 1)], shown));
            }
        }
    } else if (type == "all") {
        rows = AroundPlayer(call, ranking, RowCount(query, "max_results"), shown);
    } else if (type == "all_top") {
        rows = Slice(call, ranking, 0, RowCount(query, "max_results"), shown);
    } else if (type == "user_and_friends") {
        rows = PlayerOnly(call, ranking, shown);
    } else {
        throw BadArgument("\"type\" names no slice");
    }
    return {{"leaderboard", std::move(rows)}, {"meta", Json::Object{{"num_partition", 1}}}, {"user_partition", 0}};
}

}  // namespace

void AddLeaderboards(BackEndOperations& operations, Database& database) {
    database.RunScript(R"(
        CREATE TABLE IF NOT EXISTS backend_scores (
            board TEXT NOT NULL,
            user_id INTEGER NOT NULL REFERENCES users,
            score INTEGER NOT NULL,
            metadata TEXT NOT NULL,
            PRIMARY KEY (board, user_id));
    )");
    for (const char* version : {"/leaderboard/v1/", "/leaderboard/v2/"}) {
        for (const char* board : {"", "static/"}) {
            operations[std::string(version) + board + "score/submit"] = {Access::Player, Submit};
            operations[std::string(version) + board + "score/get"] = {Access::Player, Read};
        }
    }
    operations["/leaderboards/post"] = {Access::Player, PostScores};
    operations["/leaderboards/get"] = {Access::Player, GetScores};
}

}  // namespace Server
