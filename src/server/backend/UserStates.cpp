#include "server/backend/BackEndCall.h"
#include "server/frame/WireJson.h"

// What a player keeps on the back end: a private object that only they read and write, under a version that the back
// end gives each copy it accepts, and a short public text in each of two stores, which anyone may read.

namespace Server {

namespace {

// The private object as JSON text, and each public text, in bytes.
constexpr std::size_t MostPrivateBytes = 64 * 1024;
constexpr std::size_t MostPublicBytes = 1024;
// Players whose texts one request may ask for.
constexpr std::size_t MostUsersAFetch = 100;

Json::Object PrivateState(const BackEndCall& call) {
    const auto row = call.database.QueryOne("SELECT version, data FROM user_states WHERE user_id = ?", {call.userId});
    if (!row) return {};
    return {{"version", (*row)[0].Text()}, {"data", ParseStrictly((*row)[1].Text()).value()}};
}

Json::Object LoadState(BackEndCall& call) {
    return {{"state", PrivateState(call)}};
}

// A write names the version it was made from: it is kept only if that is still the latest, and otherwise answered
// with the latest, so that the player's other device or an older copy never overwrites what it has not seen. Resolving
// a conflict is a write made from the version that the conflict showed.
Json::Object WriteState(BackEndCall& call) {
    const Arguments state = call.arguments.Object("state");
    const std::string& basis = state.Text("version");
    const Json& data = state.All()["data"];
    if (!data.IsObject()) throw BadArgument("\"data\" must be an object");
    const std::string text = WriteForClient(data);
    if (text.size() > MostPrivateBytes) throw BadArgument("\"data\" is too large");

    const Json::Object latest = PrivateState(call);
    if (basis != latest["version"].StringOr()) return {{"conflict", latest}};

    const auto revision = call.database.QueryOne("SELECT revision FROM user_states WHERE user_id = ?", {call.userId});
    const std::int64_t next = revision ? (*revision)[0].Long() + 1 : 1;
    const std::string version = std::to_string(call.userId) + "-" + std::to_string(next);
    call.database.Execute(R"(
        INSERT INTO user_states (user_id, revision, version, data) VALUES (?, ?, ?, ?)
        ON CONFLICT DO UPDATE SET revision = excluded.revision, version = excluded.version, data = excluded.data)",
                          {call.userId, next, version, text});
    return {{"state", Json::Object{{"version", version}}}};
}

// The texts of the players asked for who have one, in the order asked.
Json::Object FetchTexts(BackEndCall& call, std::string_view store) {
    const std::vector<int> users = call.arguments.Ints("users");
    if (users.size() > MostUsersAFetch) throw BadArgument("\"users\" names too many players");
    Json::Array states;
    for (const int userId : users) {
        const auto row =
            call.database.QueryOne("SELECT state FROM public_texts WHERE store = ? AND user_id = ?", {store, userId});
        if (row) states.push_back(Json::Object{{"id", userId}, {"state", row->front().Text()}});
    }
    return {{"states", std::move(states)}};
}

Json::Object PublishText(BackEndCall& call, std::string_view store) {
    const std::string& state = call.arguments.Text("state");
    if (state.size() > MostPublicBytes) throw BadArgument("\"state\" is too long");
    call.database.Execute(R"(
        INSERT INTO public_texts (store, user_id, state) VALUES (?, ?, ?)
        ON CONFLICT DO UPDATE SET state = excluded.state)",
                          {store, call.userId, state});
    return {{"state", state}};
}

}  // namespace

void AddUserStates(BackEndOperations& operations, Database& database) {
    database.RunScript(R"(
        CREATE TABLE IF NOT EXISTS user_states (
            user_id INTEGER PRIMARY KEY REFERENCES users,
            revision INTEGER NOT NULL,
            version TEXT NOT NULL,
            data TEXT NOT NULL);
        CREATE TABLE IF NOT EXISTS public_texts (
            store TEXT NOT NULL,
            user_id INTEGER NOT NULL REFERENCES users,
            state TEXT NOT NULL,
            PRIMARY KEY (store, user_id));
    )");
    operations["/user/state/load"] = {Access::Player, LoadState};
    operations["/user/state/update"] = {Access::Player, WriteState};
    operations["/user/state/resolve"] = {Access::Player, WriteState};

    for (const auto& [store, fetch, publish] :
         {std::tuple{"state", "/public/user/state/get", "/public/user/state/update"},
          std::tuple{"storage", "/public_user_storage/v1/public/storage/get",
                     "/public_user_storage/v1/public/storage/update"}}) {
        const std::string name = store;
        operations[fetch] = {Access::Signed, [name](BackEndCall& call) { return FetchTexts(call, name); }};
        operations[publish] = {Access::Player, [name](BackEndCall& call) { return PublishText(call, name); }};
    }
}

}  // namespace Server
