#include "engine/base/Strings.h"
#include "server/game/rules/Cats.h"
#include "server/game/rules/Inventory.h"
#include "server/game/rules/Player.h"
#include "server/game/services/Services.h"

// The new-user flow's own requests: the starting kitten, chosen once among those the settings offer.

namespace Server {

namespace {

int ChosenKitten(Call& call) {
    return Player::Statistic(call, Player::StartingCatStatistic);
}

/// Names the kitten that was chosen before, beside the refusal.
void SendChosenKitten(Call& call) {
    if (const int id = ChosenKitten(call); id > 0) call.reply["cat"] = Cats::Describe(call, Cats::Get(call, id));
}

void SelectStartingCat(Call& call) {
    if (ChosenKitten(call) > 0) {
        throw Refusal(GameError::NUFKittenAlreadyRedeemed, "The starting kitten has been chosen")
            .Correcting(SendChosenKitten);
    }
    const std::string wanted = call.arguments.Text("cat_id");
    const auto offered = Strings::Split(call.tables.Setting("kitten_picker_options").AsString(), ':');
    if (std::ranges::find(offered, wanted) == offered.end()) {
        throw Refusal(GameError::NoCustomCatDataFound, "That kitten is not on offer");
    }
    const Cat cat = Cats::Add(call, Cats::Predefined(call, wanted));
    call.database.Execute("INSERT INTO statistics VALUES (?, ?, ?)",
                          {call.userId, Player::StartingCatStatistic, cat.id});
    call.reply["cat"] = Cats::Describe(call, cat);
}

/// The new player's kittens start growing up from now, once: a second call changes nothing.
void StartKittenTimers(Call& call) {
    constexpr std::string_view Started = "nuf_kitten_timers_started";
    if (Player::Statistic(call, Started) > 0) return;
    Player::Count(call, Started);
    const std::int64_t growUp = call.now + call.tables.Setting("kitten_seconds").AsLong();
    for (Cat cat : Cats::Owned(call)) {
        if (!cat.isKitten) continue;
        cat.kittenTimer = growUp;
        Cats::Save(call, cat);
    }
}

/// The milestones of a skip, as the debug tools number them.
constexpr int KittenChosen = 2;
constexpr int FurnitureBuilt = 4;

/// Does on the server what the skipped steps would have done: from the second milestone on the starting kitten is
/// chosen (the first on offer, unless one was), from the fourth the first starting furniture is built; the reply names
/// them as "nuf_breed_cat" and "nuf_prop_build".
void DebugSkip(Call& call) {
    const auto skipTo = Strings::ParseInt(call.arguments.Text("skip_to"));
    if (!skipTo || *skipTo < 1) throw BadArgument("Not a milestone");
    if (*skipTo >= KittenChosen) {
        if (ChosenKitten(call) == 0) {
            const auto offered = Strings::Split(call.tables.Setting("kitten_picker_options").AsString(), ':');
            if (offered.empty() || offered.front().empty()) throw Refusal(GameError::NoCustomCatDataFound, "No kitten");
            const Cat cat = Cats::Add(call, Cats::Predefined(call, offered.front()));
            call.database.Execute("INSERT INTO statistics VALUES (?, ?, ?)",
                                  {call.userId, Player::StartingCatStatistic, cat.id});
        }
        call.reply["nuf_breed_cat"] = Cats::Describe(call, Cats::Get(call, ChosenKitten(call)));
    }
    if (*skipTo >= FurnitureBuilt) {
        const auto offered = Strings::Split(call.tables.Setting("starting_furniture").AsString(), '-');
        if (const auto propId = offered.empty() ? std::nullopt : Strings::ParseInt(offered.front())) {
            if (Inventory::Level(call, *propId) <= 0) Inventory::SetQuantity(call, *propId, 1);
            call.reply["nuf_prop_build"] = *propId;
            Inventory::SendAll(call);
        }
    }
    Cats::SendAll(call);
}

}  // namespace

void AddNufService(Router& router) {
    router.Add("POST", "nuf/select_starting_cat", SelectStartingCat);
    router.Add("POST", "nuf/start_kitten_timers", StartKittenTimers);
    router.AddAdmin("POST", "debug_nuf", DebugSkip);
}

}  // namespace Server
