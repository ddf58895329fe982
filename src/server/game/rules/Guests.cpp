/*
 * Keeps the cats that visit a player, with timed visits in the table visits and the lasting
 * special guest in special_guests. Refresh drives the life cycle: it settles the special guest,
 * sees off overdue visitors, fills free places and then puts the resulting lists in the reply. A
 * visitor has a cat of the player's own, made from a predefined one, and the visit row ties that
 * cat to its guest id and leave time. Because the two kinds live in separate tables, code that
 * ends visits cannot touch the special guest.
 */
#include "server/game/rules/Guests.h"

#include "server/game/rules/Cats.h"
#include "server/game/rules/Player.h"
#include "server/game/rules/Rewards.h"
#include "server/game/rules/Saga.h"
#include "server/game/rules/Stalls.h"

namespace Server::Guests {

namespace {

// Looks by guest id rather than cat id, since each visit gives the guest a new cat. The special
// guest has no row in visits, so she does not count here.
bool IsVisiting(Call& call, const Json& guest) {
    return call.database
        .QueryOne("SELECT 1 FROM visits WHERE user_id = ? AND guest_id = ?",
                  {call.userId, guest["custom_cat_id"].AsString()})
        .has_value();
}

// Both ends belong to the range, and a max of -1 leaves it open: 3 to -1 takes 3 and 50 but not 2.
bool IsWithin(int value, const Json& min, const Json& max) {
    return min.AsInt() <= value && (max == -1 || value <= max.AsInt());
}

// A guest must fit both the player's level and saga progress and not be visiting already, so the
// same guest never fills two places. The candidates point into the table's rows. Refresh takes a
// null result as nobody coming.
const Json* DrawGuest(Call& call) {
    const int level = Player::Level(call);
    const int sagaProgress = Saga::HighestCompletedOrder(call);
    std::vector<const Json*> candidates;
    for (const Json& guest : call.tables.Rows("cat_guest")) {
        if (IsWithin(level, guest["unlock_min_user_level"], guest["unlock_max_user_level"]) &&
            IsWithin(sagaProgress, guest["unlock_min_saga_progress"], guest["unlock_max_saga_progress"]) &&
            !IsVisiting(call, guest)) {
            candidates.push_back(&guest);
        }
    }
    return Rewards::DrawByWeight(call, candidates);
}

/// The tutorial's breed needs the first visitor, so she comes back until there has been one.
const Json* AwaitedGuest(Call& call) {
    // Null once the player has bred, while she is visiting, or when the table lacks her row;
    // Refresh then falls back to its ordinary draw.
    const Json* guest =
        call.tables.Find("cat_guest", {{"custom_cat_id", call.tables.Setting("first_visitor_custom_cat_id")}});
    return guest && Player::Statistic(call, "total_breeds") == 0 && !IsVisiting(call, *guest) ? guest : nullptr;
}

// The cat is added first because the visit row needs its new id. The leave time is stored as a
// moment, not a duration: a stay of 3600 seconds that begins at 10000 ends at 13600. The breeding
// terms are copied into the row, so a later change to the guest table leaves a running visit as it
// was.
void Welcome(Call& call, const Json& guest) {
    const std::string& guestId = guest["custom_cat_id"].AsString();
    Cat cat = Cats::Predefined(call, guestId);
    cat.type = CatType::Guest;
    call.database.Execute("INSERT INTO visits VALUES (?, ?, ?, ?, ?, ?)",
                          {Cats::Add(call, cat).id, call.userId, guestId, call.now + guest["stay_timer_secs"].AsLong(),
                           guest["use_pc"].AsBool(), guest["pc_override"].AsInt()});
}

/// The special guest comes with the first visit and stays. The guest table may say what breeding with her costs.
void WelcomeSpecialGuest(Call& call) {
    // Refresh comes through here on each call, so an existing special guest ends it early. She
    // also stays if the setting later names another cat.
    const Json& setting = call.tables.Setting("special_guest_custom_cat_id");
    if (!setting.IsString() || setting.AsString().empty() || SpecialGuest(call)) return;
    Cat cat = Cats::Predefined(call, setting.AsString());
    cat.type = CatType::Guest;
    call.database.Execute("INSERT INTO special_guests VALUES (?, ?, ?)",
                          {call.userId, Cats::Add(call, cat).id, setting.AsString()});
}

// Unlike a visit's terms, hers are read from the guest table at each sending; without a row there
// they are false and 0. A leave time of -1 stands for no end. A player without a special guest
// gets no such key in the reply.
void SendSpecialGuest(Call& call) {
    const auto row =
        call.database.QueryOne("SELECT cat_id, guest_id FROM special_guests WHERE user_id = ?", {call.userId});
    if (!row) return;
    const Json* guest = call.tables.Find("cat_guest", {{"custom_cat_id", (*row)[1].Text()}});
    call.reply["special_guest_cat"] = Json::Object{{"cat_id", (*row)[0].Int()},
                                                   {"cat_guest_id", (*row)[1].Text()},
                                                   {"leave_time", -1},
                                                   {"use_pc", guest && (*guest)["use_pc"].AsBool()},
                                                   {"pc_override", guest ? (*guest)["pc_override"].AsInt() : 0},
                                                   {"special", true}};
}

// Replaces the whole list in the reply, so it can run several times in one request and the last
// run holds.
void Send(Call& call) {
    Json::Array visits;
    for (const auto& row : call.database.Query(
             "SELECT cat_id, guest_id, leave_time, use_pc, pc_override FROM visits WHERE user_id = ? ORDER BY cat_id",
             {call.userId})) {
        visits.push_back(Json::Object{{"cat_id", row[0].Int()},
                                      {"cat_guest_id", row[1].Text()},
                                      {"leave_time", row[2].Long()},
                                      {"use_pc", row[3].Bool()},
                                      {"pc_override", row[4].Int()}});
    }
    call.reply["user_cat_guest_list"] = std::move(visits);
    SendSpecialGuest(call);
}

}  // namespace

std::vector<int> Visiting(Call& call) {
    std::vector<int> ids;
    for (const auto& row : call.database.Query("SELECT cat_id FROM visits WHERE user_id = ?", {call.userId})) {
        ids.push_back(row[0].Int());
    }
    return ids;
}

std::optional<int> SpecialGuest(Call& call) {
    const auto row = call.database.QueryOne("SELECT cat_id FROM special_guests WHERE user_id = ?", {call.userId});
    return row ? std::optional((*row)[0].Int()) : std::nullopt;
}

// An empty optional never equals a cat id, so a player without a special guest needs no check of
// its own.
bool IsGuest(Call& call, int catId) {
    const auto visiting = Visiting(call);
    return SpecialGuest(call) == catId || std::ranges::find(visiting, catId) != visiting.end();
}

// The delete doubles as the check: no row gone means that the cat is not this player's visitor,
// and that includes the special guest. The cat itself is kept and marked as having left.
void Dismiss(Call& call, int catId) {
    if (call.database.Execute("DELETE FROM visits WHERE cat_id = ? AND user_id = ?", {catId, call.userId}) == 0) {
        throw Refusal(GameError::InvalidCat, "Not one of your visitors");
    }
    Cat cat = Cats::Get(call, catId);
    cat.hasLeft = true;
    Cats::Save(call, cat);
    Send(call);
}

void Refresh(Call& call, Arrivals arrivals) {
    WelcomeSpecialGuest(call);
    // A guest who is in a stall stays until the breed is over.
    const auto overdue =
        call.database.Query("SELECT cat_id FROM visits WHERE user_id = ? AND leave_time <= ?", {call.userId, call.now});
    // A breeding guest keeps the visit row past its leave time and so still takes up a place
    // below.
    for (const auto& row : overdue) {
        if (!Stalls::IsBreeding(call, row[0].Int())) Dismiss(call, row[0].Int());
    }

    const float chance = call.tables.Setting("guest_cat_occurring_chance").AsFloat();
    const int places = call.tables.Setting("max_guest_cats").AsInt();
    // With 3 places and 1 visitor the loop tries places 1 and 2, each with its own roll. A failed
    // roll uses up its place for this refresh. Place 0 skips the roll, which is how a player
    // without visitors gets one.
    for (int place = static_cast<int>(Visiting(call).size()); place < places; ++place) {
        // Asked anew for each place: once she has been welcomed she is visiting, so the next place
        // goes to the ordinary draw.
        const Json* guest = AwaitedGuest(call);
        if (!guest && (place == 0 || arrivals == Arrivals::FillEveryPlace || call.random.Value() < chance)) {
            guest = DrawGuest(call);
        }
        if (guest) Welcome(call, *guest);
    }
    Send(call);
}

}  // namespace Server::Guests
