#include "engine/base/Crypto.h"
#include "server/backend/BackEndCall.h"

// Slots for a player's files in cloud storage, and the cloud identity under which the player writes them. The back end
// hands out and keeps the slots; the files themselves never pass through it.

namespace Server {

namespace {

// The role that a cloud identity of this back end is given: it may write only the slots under its own id.
constexpr std::string_view BlobOwnerRole = "velmora:role/blob-owner";
constexpr std::size_t MostTypeLength = 64;
constexpr int MostBlobsAPlayer = 200;

std::optional<std::string> IdentityOf(const BackEndCall& call) {
    const auto row =
        call.database.QueryOne("SELECT identity_id FROM cloud_identities WHERE user_id = ?", {call.userId});
    return row ? std::optional(row->front().Text()) : std::nullopt;
}

// A new token at every login; only its hash is kept, like every other secret here.
Json::Object LogInToCloud(BackEndCall& call) {
    const std::string identity = IdentityOf(call).value_or("local:" + Crypto::NewUuid());
    const std::string token = NewToken();
    call.database.Execute(R"(
        INSERT INTO cloud_identities (user_id, identity_id, token_hash) VALUES (?, ?, ?)
        ON CONFLICT DO UPDATE SET token_hash = excluded.token_hash)",
                          {call.userId, identity, HashToken(token)});
    return {{"aws_creds", Json::Object{{"IdentityId", identity}, {"Token", token}}}, {"aws_role_arn", BlobOwnerRole}};
}

// A type becomes part of a slot's path, so it is kept to letters, digits and a few marks.
const std::string& TypeOf(const Arguments& arguments) {
    const std::string& type = arguments.Text("type");
    const bool isPlain = std::ranges::all_of(type, [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
               c == '.';
    });
    if (type.empty() || type.size() > MostTypeLength || !isPlain || type.find("..") != std::string::npos) {
        throw BadArgument("\"type\" must be a short name of letters, digits, '_', '-' and '.'");
    }
    return type;
}

Json Slot(const SqlRow& row) {
    return Json::Object{{"path", row[1].Text()}, {"id", row[0].Long()}};
}

Json::Object NewBlob(BackEndCall& call) {
    const std::optional<std::string> identity = IdentityOf(call);
    if (!identity || call.arguments.Text("aws_identity") != *identity) {
        throw BackEndRefusal(BackEndError::Unknown, "This is not the player's cloud identity");
    }
    const std::string& type = TypeOf(call.arguments);
    if (call.database.QueryOne("SELECT COUNT(*) FROM blobs WHERE user_id = ?", {call.userId})->front().Int() >=
        MostBlobsAPlayer) {
        throw BackEndRefusal(BackEndError::Unknown, "The player has too many blobs");
    }
    const std::int64_t id =
        call.database.Insert("INSERT INTO blobs (user_id, type, path) VALUES (?, ?, '')", {call.userId, type});
    const std::string path = *identity + "/" + type + "/" + std::to_string(id);
    call.database.Execute("UPDATE blobs SET path = ? WHERE id = ?", {path, id});
    return Slot({id, path}).AsObject();
}

Json::Object ListBlobs(BackEndCall& call) {
    const bool allTypes = !call.arguments.Has("type");
    const std::string type = allTypes ? "" : TypeOf(call.arguments);
    Json::Array blobs;
    for (const SqlRow& row :
         call.database.Query("SELECT id, path FROM blobs WHERE user_id = ? AND (? OR type = ?) ORDER BY id",
                             {call.userId, allTypes, type})) {
        blobs.push_back(Slot(row));
    }
    return {{"blobs", std::move(blobs)}};
}

// The player's slots of the type: those of "ids" when it is given, but never those of "excluded_ids".
Json::Object DeleteBlobs(BackEndCall& call) {
    const std::string& type = TypeOf(call.arguments);
    const auto listed = [&call](std::string_view key) {
        return call.arguments.Has(key) ? std::optional(call.arguments.Ints(key)) : std::nullopt;
    };
    const std::optional<std::vector<int>> ids = listed("ids");
    const std::optional<std::vector<int>> excluded = listed("excluded_ids");
    const auto holds = [](const std::optional<std::vector<int>>& list, int id) {
        return list && std::ranges::find(*list, id) != list->end();
    };
    int deleted = 0;
    for (const SqlRow& row :
         call.database.Query("SELECT id FROM blobs WHERE user_id = ? AND type = ?", {call.userId, type})) {
        const int id = row.front().Int();
        if ((ids && !holds(ids, id)) || holds(excluded, id)) continue;
        deleted += call.database.Execute("DELETE FROM blobs WHERE id = ?", {id});
    }
    return {{"deleted", deleted}};
}

}  // namespace

void AddBlobs(BackEndOperations& operations, Database& database) {
    database.RunScript(R"(
        CREATE TABLE IF NOT EXISTS cloud_identities (
            user_id INTEGER PRIMARY KEY REFERENCES users,
            identity_id TEXT NOT NULL UNIQUE,
            token_hash TEXT NOT NULL);
        CREATE TABLE IF NOT EXISTS blobs (
            id INTEGER PRIMARY KEY AUTOINCREMENT,
            user_id INTEGER NOT NULL REFERENCES users,
            type TEXT NOT NULL,
            path TEXT NOT NULL);
        CREATE INDEX IF NOT EXISTS blobs_by_user ON blobs (user_id, type);
    )");
    operations["/aws/login"] = {Access::Player, LogInToCloud};
    operations["/blob/get_new"] = {Access::Player, NewBlob};
    operations["/blob/get"] = {Access::Player, ListBlobs};
    operations["/blob/delete"] = {Access::Player, DeleteBlobs};
}

}  // namespace Server
