/*
 * Runs breeding in the player's stalls, from choosing two parents to taking one kitten home.
 * Update loads a stall, hands it by reference to Start, Reroll or Skip and saves it afterwards, so
 * those three change the stall in memory and leave saving to their caller. The kittens are rolled
 * and added as cats when breeding starts, not when it ends; Collect then gives the player one and
 * marks the others as gone. Finish times are seconds on the same clock as call.now.
 */
#include "server/game/rules/Breeding.h"
#include "server/game/rules/Cats.h"
#include "server/game/rules/Energy.h"
#include "server/game/rules/Guests.h"
#include "server/game/rules/Inventory.h"
#include "server/game/rules/Missions.h"
#include "server/game/rules/Names.h"
#include "server/game/rules/Player.h"
#include "server/game/rules/Stalls.h"
#include "server/game/rules/Videos.h"
#include "server/game/rules/Wallet.h"
#include "server/game/services/Services.h"

namespace Server {

namespace {

using Stalls::Stall;

bool Contains(const std::vector<int>& ids, int id) {
    return std::ranges::find(ids, id) != ids.end();
}

/// How many kittens a litter has. The client shows the first.
constexpr int LitterSize = 3;
/// The client asks the moment its own countdown ends, knowing the server's time to about a second.
constexpr int ClockTolerance = 2;

/// An adult of the player's, or a visitor, who is free to breed.
Cat Parent(Call& call, int catId, bool female) {
    const Cat cat = Cats::Get(call, catId);
    const bool isGuest = cat.type == CatType::Guest && Guests::IsGuest(call, cat.id);
    if (!isGuest && (cat.type != CatType::Owned || cat.hasLeft)) throw Refusal(GameError::InvalidCat, "Not a parent");
    if (cat.isKitten) throw Refusal(GameError::InvalidCat, "Kittens are too young");
    // `female` is the sex wanted, so equal values mean a clash: a male cat asked for as the mother
    // is true == true and is refused.
    if (cat.isMale == female) {
        throw Refusal(female ? GameError::MotherIsWrongSex : GameError::FatherIsWrongSex, "Of the wrong sex");
    }
    if (Stalls::IsBreeding(call, catId)) throw Refusal(GameError::CatIsBreeding, "Already breeding");
    return cat;
}

/// The one modifier of a request, or none. It must be owned, suit the pair, and is used up.
std::optional<Breeding::Modifier> TakeModifier(Call& call, const Cat& mother, const Cat& father) {
    const std::vector<int> ids =
        call.arguments.Has("breeding_modifiers") ? call.arguments.Ints("breeding_modifiers") : std::vector<int>();
    if (ids.empty()) return std::nullopt;
    if (ids.size() > 1) throw Refusal(GameError::InvalidBreedingModifier, "One modifier at a time");
    const Breeding::Modifier modifier = Breeding::ReadModifier(call, ids.front());
    Breeding::CheckModifierSuits(call, modifier, mother, father);
    // Spent last, so that a modifier refused for the pair is still owned.
    Inventory::Spend(call, {{modifier.itemId, 1}}, GameError::ModifierDontOwn);
    return modifier;
}

/// With `first`, the player's first breed, the first kitten is the one that the settings give.
void RollLitter(Call& call, Stall& stall, const Cat& mother, const Cat& father,
                const std::optional<Breeding::Modifier>& modifier, bool first = false) {
    // On a reroll the kittens of the former litter stay in storage, marked as gone.
    for (const int id : stall.litter) {
        Cat old = Cats::Get(call, id);
        old.hasLeft = true;
        Cats::Save(call, old);
    }
    // Without this a reroll would leave six ids in the stall, three of them cats that have left.
    stall.litter.clear();
    for (int kitten = 0; kitten < LitterSize; ++kitten) {
        // Only one kitten of the first breed is fixed, and it is made without the modifier; the
        // other two are rolled as usual.
        Cat cat = first && kitten == 0 ? Breeding::FirstBreedKitten(call, mother, father)
                                       : Breeding::Kitten(call, mother, father, modifier);
        stall.litter.push_back(Cats::Add(call, std::move(cat)).id);
    }
}

void Start(Call& call, Stall& stall) {
    if (stall.Breeding()) throw Refusal(GameError::AlreadyBreeding, "The stall is taken");
    const Cat mother = Parent(call, call.arguments.Int("mother_id"), true);
    const Cat father = Parent(call, call.arguments.Int("father_id"), false);
    // Each parent may be a visitor, but not both.
    if (mother.type == CatType::Guest && father.type == CatType::Guest) {
        throw Refusal(GameError::InvalidCat, "One parent must be the player's own");
    }
    const auto modifier = TakeModifier(call, mother, father);
    if (call.arguments.Flag("use_free_breed_energy")) {
        Energy::Spend(call, Energy::Breeding, 1);
    } else {
        Wallet::Spend(call, Currency::BreedingCurrency, Stalls::TicketsPerBreed);
    }
    stall.motherId = mother.id;
    stall.fatherId = father.id;
    stall.finishTime = call.now + Breeding::BreedingSeconds(call, mother, father);
    stall.modifierIds = modifier ? std::vector<int>{modifier->itemId} : std::vector<int>();
    // The statistic must be read before it is counted up below. In the other order it would be at
    // least 1 here, and the first breed would never get its given kitten.
    RollLitter(call, stall, mother, father, modifier, Player::Statistic(call, "total_breeds") == 0);
    // Videos are counted by stall, not by breed, so a new breed would otherwise start with the
    // count of the last one.
    call.database.Execute("DELETE FROM stall_videos WHERE stall_id = ?", {stall.id});
    Player::Count(call, "total_breeds");
    Missions::Progress(call, Missions::Subtype::BreedTimes);
    if (mother.type == CatType::Guest || father.type == CatType::Guest) {
        Missions::Progress(call, Missions::Subtype::BreedWithVisitor);
    }
}

void Reroll(Call& call, Stall& stall) {
    if (!stall.Breeding()) throw Refusal(GameError::StallNotBreeding, "Nothing is breeding");
    if (stall.finishTime <= call.now) throw Refusal(GameError::StallFinishedBreeding, "The litter is here");
    const Cat mother = Cats::Get(call, stall.motherId);
    const Cat father = Cats::Get(call, stall.fatherId);
    const auto modifier = TakeModifier(call, mother, father);
    // A reroll is what a modifier buys: without one it would be a free new litter.
    if (!modifier) throw Refusal(GameError::InvalidBreedingModifier, "A reroll needs a modifier");
    // Only the modifier and the litter change: the parents and the finish time stay, so a reroll
    // neither lengthens nor shortens the wait.
    stall.modifierIds = {modifier->itemId};
    RollLitter(call, stall, mother, father, modifier);
}

void Skip(Call& call, Stall& stall) {
    constexpr int FullPremium = 0, PartialVideo = 1;
    constexpr std::string_view FreeSkipStatistic = "free_skips_used";
    if (!stall.Breeding()) throw Refusal(GameError::StallNotBreeding, "Nothing is breeding");
    const std::int64_t left = stall.finishTime - call.now;
    // Already finished, so nothing is charged or counted.
    if (left <= 0) return;
    const auto& rows = call.tables.Rows("skip_timer");
    if (rows.empty()) throw Refusal(GameError::BalancingDataError, "No skip steps");
    // Takes the first row that reaches the time left, which relies on the rows rising by
    // milestone. With milestones 600 and 3600, 600 seconds left takes the first row and 601 the
    // second; 5000 is beyond both and falls back to the last.
    const auto covering =
        std::ranges::find_if(rows, [&](const Json& row) { return row["seconds_milestone"].AsLong() >= left; });
    const Json& row = covering == rows.end() ? rows.back() : *covering;
    const int mode = call.arguments.Int("skip_timer");
    if (mode == FullPremium) {
        // The new player's first breed is shown its skip for nothing: each player's first full skip is free.
        // A row that makes its skip free is shown as free.
        if (Player::Statistic(call, FreeSkipStatistic) == 0) {
            // This test comes before the row's own, so the first full skip uses up the allowance
            // even at a row that is free anyway.
            Player::Count(call, FreeSkipStatistic);
        } else if (!row["free_skip"].BoolOr(false)) {
            Wallet::Spend(call, Currency::Premium, row["cost_pc"].AsInt());
        }
        // Collect accepts the stall from now on, and Reroll refuses it.
        stall.finishTime = call.now;
    } else if (mode == PartialVideo) {
        const Json& reductions = row["ivi_reduced_secs_array"];
        // A row without reductions returns before the video is counted.
        if (reductions.Elements().empty()) return;
        Videos::Watched(call, "ivi_breeding_skip");
        // The popup counts the videos of one visit, and the server those of the whole breed.
        const auto stored = call.database.QueryOne("SELECT watched FROM stall_videos WHERE stall_id = ?", {stall.id});
        // The number of videos before this one, 0 when the stall has no row. For the third video
        // it is 2, and 3 is stored.
        const int watched = stored ? stored->front().Int() : 0;
        call.database.Execute("INSERT OR REPLACE INTO stall_videos VALUES (?, ?)", {stall.id, watched + 1});
        // The finish never moves into the past: with 40 seconds left, a reduction of 100 ends the
        // breed now.
        stall.finishTime = std::max(
            call.now, stall.finishTime - Videos::Reduction(reductions, watched, call.arguments.Int("watches")));
    } else {
        throw BadArgument("No such way to skip");
    }
}

// One request does one thing, and the first match wins: with both mother_id and skip_timer it only
// starts a breed. A refusal is thrown past the save at the end, so the changed stall is not
// stored.
void Update(Call& call) {
    Stall stall = Stalls::Get(call, call.ids[0]);
    if (call.arguments.Has("mother_id")) {
        Start(call, stall);
    } else if (call.arguments.Flag("reroll_litter")) {
        Reroll(call, stall);
    } else if (call.arguments.Has("skip_timer")) {
        Skip(call, stall);
    } else {
        throw BadArgument("Nothing to update");
    }
    Stalls::Save(call, stall);
}

void Collect(Call& call) {
    Stall stall = Stalls::Get(call, call.ids[0]);
    // The ids follow the route's order: the stall, then the cat.
    const int catId = call.ids[1];
    const int litterId = call.arguments.Int("litter_id");
    // Sent again after a lost reply or a restart: the kitten is already the player's.
    if (!stall.Breeding() && stall.collectedLitterId == litterId && stall.collectedCatId == catId) {
        Stalls::Save(call, stall);
        Cats::Save(call, Cats::Get(call, catId));
        return;
    }
    if (!stall.Breeding()) throw Refusal(GameError::StallNotBreeding, "Nothing is breeding");
    // With a finish at 1000, a request at 998 passes and one at 997 is refused.
    if (call.now + ClockTolerance < stall.finishTime) throw Refusal(GameError::BreedingNotFinished, "Not yet");
    if (!Contains(stall.litter, catId)) throw Refusal(GameError::InvalidCat, "Not of this litter");
    // The kitten adds one, so the player must be below the limit: at a limit of 20, 19 cats pass
    // and 20 do not.
    if (static_cast<int>(Cats::Owned(call).size()) >= Player::PopulationLimit(call)) {
        throw Refusal(GameError::AtPopulationLimit, "The sanctuary is full");
    }

    for (const int id : stall.litter) {
        Cat cat = Cats::Get(call, id);
        if (id == catId) {
            cat.type = CatType::Owned;
            // Growing up is timed from the collection, so time spent waiting in the stall does not
            // count.
            cat.kittenTimer = call.now + call.tables.Setting("kitten_seconds").AsLong();
            cat.analytics = Cats::GainedAnalytics("breeding", "breeding");
            if (call.arguments.Has("name")) cat.name = CheckedName(call.arguments.Text("name"));
        } else {
            cat.hasLeft = true;
        }
        Cats::Save(call, cat);
    }
    // Copied out first, as the next line resets the stall, parents included.
    const int mother = stall.motherId, father = stall.fatherId;
    // Emptying the litter matters: the next Start marks the cats still listed there as gone, and
    // the collected kitten would be among them. The two collected ids are what the check for a
    // repeated request compares.
    stall = Stall{.id = stall.id, .collectedLitterId = litterId, .collectedCatId = catId};
    Stalls::Save(call, stall);
    const Json& leave = call.tables.Setting("leave_after_breed");
    // The setting may be a number or a boolean.
    if (leave.IsNumber() ? leave.AsInt() != 0 : leave.AsBool()) {
        const auto visiting = Guests::Visiting(call);
        for (const int parent : {mother, father}) {
            // A parent of the player's own is not among the visitors and stays.
            if (Contains(visiting, parent)) Guests::Dismiss(call, parent);
        }
    }
}

void Get(Call& call) {
    Stalls::Save(call, Stalls::Get(call, call.ids[0]));
}

void List(Call& call) {
    Stalls::SendAll(call);
}

/// What breeding the pair would cost and take. The cost is always one breeding ticket or one breeding energy.
void PairData(Call& call) {
    // Only an estimate: nothing is spent, and the sex, age and availability that Start insists on
    // are not checked here.
    const Cat mother = Cats::Get(call, call.arguments.Int("mother_id"));
    const Cat father = Cats::Get(call, call.arguments.Int("father_id"));
    call.reply["breeding_pair"] = Json::Object{{"mother_id", mother.id},
                                               {"father_id", father.id},
                                               {"breed_cost", Stalls::TicketsPerBreed},
                                               {"breeding_timer", Breeding::BreedingSeconds(call, mother, father)}};
}

}  // namespace

void AddStallsService(Router& router) {
    router.Add("GET", "stalls", List);
    router.Add("GET", "stalls/{id}", Get);
    router.Add("PATCH", "stalls/{id}", Update);
    router.Add("POST", "stalls/{id}/cats/{id}", Collect);
    router.Add("GET", "breeding_pair", PairData);
    router.AddAdmin("GET", "debug_breeding_pair", PairData);
}

}  // namespace Server
