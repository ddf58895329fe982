/*
 * Pays the daily login reward, or the bonus when is_bonus is set, by handing the claim to
 * DailyLogin and putting its result into the reply. The debug request instead writes or deletes
 * the player's daily_logins row itself, and pays nothing.
 */
#include "server/game/rules/DailyLogin.h"
#include "server/game/rules/Player.h"
#include "server/game/services/Services.h"

namespace Server {

namespace {

void Claim(Call& call) {
    call.reply["received_reward"] =
        call.arguments.Flag("is_bonus") ? DailyLogin::ClaimBonus(call) : DailyLogin::ClaimDay(call);
}

// {"claimed_day": N, "claimed_at": seconds since 1970, "claimed_bonus": bool}; a day below 0 forgets every claim.
void DebugSet(Call& call) {
    const int day = call.arguments.Int("claimed_day");
    if (day < 0) {
        call.database.Execute("DELETE FROM daily_logins WHERE user_id = ?", {call.userId});
    } else {
        // Inserts the first row or overwrites the three claim fields of an existing one. Without
        // claimed_at, the claim counts as made now.
        call.database.Execute(
            "INSERT INTO daily_logins VALUES (?, ?, ?, ?) ON CONFLICT DO UPDATE SET claimed_day = "
            "excluded.claimed_day, "
            "claimed_at = excluded.claimed_at, claimed_bonus = excluded.claimed_bonus",
            {call.userId, day, call.arguments.Has("claimed_at") ? call.arguments.Long("claimed_at") : call.now,
             call.arguments.Flag("claimed_bonus") ? 1 : 0});
    }
    Player::SendUser(call);
}

}  // namespace

void AddDailyLoginService(Router& router) {
    router.Add("POST", "daily_login/claim", Claim);
    router.AddAdmin("POST", "debug_daily_login", DebugSet);
}

}  // namespace Server
