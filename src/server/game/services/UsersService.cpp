#include "server/backend/NameFilter.h"
#include "server/frame/Sessions.h"
#include "server/game/rules/Cats.h"
#include "server/game/rules/Energy.h"
#include "server/game/rules/Guests.h"
#include "server/game/rules/Inventory.h"
#include "server/game/rules/Layout.h"
#include "server/game/rules/Missions.h"
#include "server/game/rules/Names.h"
#include "server/game/rules/NewPlayer.h"
#include "server/game/rules/Player.h"
#include "server/game/rules/Saga.h"
#include "server/game/rules/Stalls.h"
#include "server/game/rules/Videos.h"
#include "server/game/rules/Wallet.h"
#include "server/game/services/Services.h"
#include "server/shared/ProfileIcons.h"

namespace Server {

namespace {

constexpr size_t MaxMigrationDataSize = 4096;

void SendEverything(Call& call) {
    Guests::Refresh(call);
    Player::SendUser(call);
    Player::SendXP(call);
    Cats::SendAll(call);
    Wallet::Send(call);
    Energy::Send(call);
    Inventory::SendAll(call);
    Layout::Send(call);
    Saga::SendAll(call);
    Missions::SendAll(call);
    Stalls::SendAll(call);
    Videos::SendAll(call);
}

void LogIn(Call& call) {
    call.tables.Send(call.reply, call.arguments.Long("ignore_version"));
    if (!Player::Exists(call)) CreateNewPlayer(call);
    SendEverything(call);
}

void LogInAgain(Call& call) {
    if (!Player::Exists(call)) throw Refusal(GameError::InvalidUserID, "This player has never logged in");
    SendEverything(call);
}

void UpgradePopulation(Call& call) {
    const int limit = Player::PopulationLimit(call);
    const auto& steps = call.tables.Rows("pop_upgrade_costs");
    const auto next = std::ranges::find_if(steps, [&](const Json& s) { return s["total_population"].AsInt() > limit; });
    if (next == steps.end()) throw Refusal(GameError::AlreadyAtMaxCatPopulationLimit, "There is no further step");
    const Json& step = *next;
    if (Player::Level(call) < step["min_user_level"].AsInt()) {
        throw Refusal(GameError::UserNotHighEnoughLevelToPerformAction, "The next step needs a higher level");
    }
    Wallet::Spend(call, Currency::Soft, step["cost_sc"].AsInt());
    Wallet::Spend(call, Currency::Premium, step["cost_pc"].AsInt());
    call.database.Execute("UPDATE players SET population_limit = ? WHERE user_id = ?",
                          {step["total_population"].AsInt(), call.userId});
    Player::AddXP(call, step["xp_earned"].AsInt());
}

void UpdateProfile(Call& call) {
    const int icon = call.arguments.Int("social_profile_icon_index");
    if (icon < 0 || icon >= ProfileIconCount) throw BadArgument("Not one of the icons");
    // Others see the club's name, so its rude words are masked here as the game's filter masks them before it sends the
    // name: a name sent before the filter answered, or by another client, comes to the same.
    const std::string name = MaskRudeWords(CheckedName(call.arguments.Text("social_profile_name")), "*");
    call.database.Execute("UPDATE players SET name = ?, icon = ? WHERE user_id = ?", {name, icon, call.userId});
}

void StoreMigrationData(Call& call) {
    const std::string& flags = call.arguments.Text("migration_data");
    if (flags.size() > MaxMigrationDataSize) throw BadArgument("Too much migration data");
    call.database.Execute("UPDATE players SET migration_data = ? WHERE user_id = ?", {flags, call.userId});
}

void Update(Call& call) {
    const Arguments& arguments = call.arguments;
    if (arguments.Flag("population_upgrade")) {
        UpgradePopulation(call);
    } else if (arguments.Flag("update_social_profile_details")) {
        UpdateProfile(call);
    } else if (arguments.Flag("rate_game_seen")) {
        call.database.Execute("UPDATE players SET rate_game_seen = 1 WHERE user_id = ?", {call.userId});
    } else if (arguments.Has("migration_data")) {
        StoreMigrationData(call);
    } else {
        throw BadArgument("Nothing to update");
    }
    Player::SendUser(call);
}

/// Whether the request may see that account's balances and cats: the player's own, or the account of a copy in the
/// cloud, whose login token the request carries.
bool OwnsAccount(Call& call, int userId) {
    if (userId == call.userId) return true;
    if (!call.arguments.Has("token")) return false;
    const auto account =
        call.database.QueryOne("SELECT id FROM users WHERE token_hash = ?", {HashToken(call.arguments.Text("token"))});
    return account && account->front().Int() == userId;
}

/// A summary of a player: the owner of a photo, by what the photo shows of them (name and picture), or the player's
/// own account, or that of a save in the cloud, with its balances and cats besides.
void Identify(Call& call) {
    Call other = call;
    other.userId = call.arguments.Int("solvane_id");
    const auto club =
        call.database.QueryOne("SELECT name, icon, level, xp FROM players WHERE user_id = ?", {other.userId});
    if (!club) throw Refusal(GameError::InvalidUserID, "No such player");

    Json::Object identifier{{"socialprofilename", club->at(0).Text()}, {"profileimage", club->at(1).Int()}};
    if (OwnsAccount(call, other.userId)) {
        Json::Array cats;
        for (const Cat& cat : Cats::Owned(other)) cats.push_back(Cats::Describe(other, cat));
        identifier.Set("level", club->at(2).Int());
        identifier.Set("followers", club->at(3).Int());
        identifier.Set("sc", Wallet::Balance(other, Currency::Soft));
        identifier.Set("pc", Wallet::Balance(other, Currency::Premium));
        identifier.Set("users_cats", std::move(cats));
    }
    call.reply["identifier"] = std::move(identifier);
}

void DebugSetXP(Call& call) {
    Player::SetLevel(call, call.arguments.Int("level"), call.arguments.Int("xp"));
}

}  // namespace

void AddUsersService(Router& router) {
    router.AddLogin("GET", "users/login", LogIn);
    router.AddLogin("POST", "users/relogin", LogInAgain);
    router.Add("PATCH", "users", Update);
    router.Add("GET", "users/identifier", Identify);
    router.AddAdmin("POST", "debug_user_xp", DebugSetXP);
    router.AddAdmin("GET", "debug_users/login", LogIn);
}

}  // namespace Server
