/*
 * Creates the users table and ties the account operations to their paths. Signing up makes a
 * token, stores its hash and returns the token itself in the user record; logging in finds the row
 * by the hash of the token it is given and opens a session. Both build that record with
 * UserRecord. Upgrading and attaching always end in a refusal, and renaming changes the row of the
 * calling user.
 */
#include "engine/base/Crypto.h"
#include "engine/base/Strings.h"
#include "engine/base/Utf.h"
#include "server/backend/BackEndCall.h"
#include "server/backend/NameFilter.h"
#include "server/shared/Printable.h"

// Anonymous accounts: whoever holds an account's token is its player. No outside provider can be verified from here,
// so each is refused with the code that the client expects of it.

namespace Server {

namespace {

constexpr std::string_view AnonymousType = "guid";
constexpr std::size_t MaxAliasLength = 64;
// Added to the id in a new alias, which the game turns into the club's first name.
constexpr int FirstAliasNumber = 1000;

// Always throws, so Upgrade and Attach need no return value. The type alone picks the code:
// "google" gives InvalidGoogleToken, while "guid" sent to Attach gives that caller's own
// BindFailed.
[[noreturn]] void RefuseProvider(const Arguments& login, BackEndError otherwise) {
    const std::string& type = login.Text("type");
    const BackEndError code = type == "facebook" ? BackEndError::InvalidFacebookToken
                              : type == "google" ? BackEndError::InvalidGoogleToken
                                                 : otherwise;
    throw BackEndRefusal(code, "This server has anonymous accounts only");
}

// The id must belong to an existing row, or value() throws. The token comes from the caller
// because the table has only its hash.
Json::Object UserRecord(Database& database, int userId, std::string_view token) {
    const SqlRow row = database.QueryOne("SELECT guid, alias FROM users WHERE id = ?", {userId}).value();
    const Json::Object service{{"type", AnonymousType}, {"id", row[0].Text()}, {"token", token}, {"primary", true}};
    return {{"id", userId},
            {"name", row[1].Text()},
            {"alias", row[1].Text()},
            {"hasapp", true},
            {"services", Json::Array{service}}};
}

Json::Object Create(BackEndCall& call) {
    const Arguments login = call.arguments.Object("login");
    if (login.Text("type") != AnonymousType) {
        RefuseProvider(login, BackEndError::CreateAccountFailed);
    }
    const std::string token = NewToken();
    const std::int64_t userId =
        call.database.Insert("INSERT INTO users (guid, token_hash, alias, created) VALUES (?, ?, '', ?)",
                             {Crypto::NewUuid(), HashToken(token), call.now});
    // The alias contains the id, which exists only after the insert, so the row starts with an
    // empty alias. Id 7 becomes "Player1007".
    call.database.Execute("UPDATE users SET alias = ? WHERE id = ?",
                          {"Player" + std::to_string(FirstAliasNumber + userId), userId});
    // The narrowing loses nothing, since the table's CHECK refuses an id above 2147483647.
    return {{"user", UserRecord(call.database, static_cast<int>(userId), token)}};
}

Json::Object LogIn(BackEndCall& call) {
    const Arguments login = call.arguments.Object("login");
    if (login.Text("type") != AnonymousType) {
        RefuseProvider(login, BackEndError::LoginFailed);
    }
    const std::string& token = login.Text("token");
    // At most one row can match, as token_hash is UNIQUE.
    const auto row = call.database.QueryOne("SELECT id FROM users WHERE token_hash = ?", {HashToken(token)});
    if (!row) {
        throw BackEndRefusal(BackEndError::LoginFailed, "No account has this token");
    }
    const int userId = row->front().Int();
    return {{"login", Json::Object{{"user", UserRecord(call.database, userId, token)},
                                   {"session_id", call.sessions.Open(userId, call.now)}}}};
}

Json::Object Upgrade(BackEndCall& call) {
    RefuseProvider(call.arguments.Object("login"), BackEndError::UpgradeAccountFailed);
}

Json::Object Attach(BackEndCall& call) {
    RefuseProvider(call.arguments.Object("login"), BackEndError::BindFailed);
}

// Friends come from a provider's contacts, and an anonymous account has none.
Json::Object Friends(BackEndCall&) {
    return {{"friends", Json::Array()}};
}

Json::Object ChangeAlias(BackEndCall& call) {
    // Cut before it is checked, so a long alias is shortened, not refused, and the check sees what
    // will be kept.
    const std::optional<std::string> alias =
        PrintableName(Utf::Truncate16(call.arguments.Text("alias"), MaxAliasLength));
    if (!alias) throw BadArgument("\"alias\" must be a name that can be seen");
    // Shown on the leaderboards, so masked as the club's name is.
    const std::string masked = MaskRudeWords(*alias, "*");
    call.database.Execute("UPDATE users SET alias = ? WHERE id = ?", {masked, call.userId});
    // The reply carries the masked alias, which can differ from the one sent.
    return {{"alias", masked}};
}

}  // namespace

// An existing table is left as it is, so a column changed here does not reach a database that
// already has one. AUTOINCREMENT keeps the id of a deleted user from being given out again.
void AddAccounts(BackEndOperations& operations, Database& database) {
    // The game keeps a player's id in 32 bits.
    database.RunScript(R"(
        CREATE TABLE IF NOT EXISTS users (
            id INTEGER PRIMARY KEY AUTOINCREMENT CHECK (id <= 2147483647),
            guid TEXT NOT NULL,
            token_hash TEXT NOT NULL UNIQUE,
            alias TEXT NOT NULL,
            created INTEGER NOT NULL);
    )");
    // Create and LogIn do not read call.userId, as the caller may have no session yet; ChangeAlias
    // depends on it.
    operations["/user/login/create"] = {Access::Signed, Create};
    operations["/user/login/login"] = {Access::Signed, LogIn};
    operations["/user/login/upgrade"] = {Access::Player, Upgrade};
    operations["/user/login/attach"] = {Access::Player, Attach};
    operations["/user/login/friendslist"] = {Access::Player, Friends};
    operations["/user/alias"] = {Access::Player, ChangeAlias};
}

}  // namespace Server
