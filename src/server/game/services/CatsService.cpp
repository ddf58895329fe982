/*
 * Handles requests on a single cat: one PATCH renames it, levels it, ends its kitten time or
 * extends it, depending on the argument present; another reveals hidden genes, and DELETE rehomes
 * it. The handlers work on a copy of the cat, check and charge first, then change the copy and
 * store it with Cats::Save, so a refusal on the way never reaches that save. Rehoming sets hasLeft
 * before it grants the reward.
 */
#include "server/game/rules/Cats.h"
#include "server/game/rules/Missions.h"
#include "server/game/rules/Names.h"
#include "server/game/rules/Player.h"
#include "server/game/rules/Rewards.h"
#include "server/game/rules/Stalls.h"
#include "server/game/rules/Videos.h"
#include "server/game/rules/Wallet.h"
#include "server/game/services/Services.h"

namespace Server {

namespace {

void LevelUp(Call& call, Cat& cat) {
    const int target = call.arguments.Int("level_up_target_level");
    if (target <= cat.level || !call.tables.Find("cat_xp_required", {{"cat_level", target}})) {
        throw Refusal(GameError::TargetCatLevelNotFound, "Not a level that this cat can rise to");
    }
    if (target > Player::LevelRow(call)["max_cat_level"].AsInt()) {
        throw Refusal(GameError::LevelUpPastCatLevelCap, "That level is not open yet");
    }
    // Each level is paid for by its own row, and the level rises before the lookup: going from 3
    // to 5 pays rows 4 and 5.
    while (cat.level < target) {
        const Json& cost = call.tables.Get("cat_xp_required", {{"cat_level", ++cat.level}});
        Wallet::Spend(call, Currency::CatXP, cost["xp_required"].AsInt());
        Wallet::Spend(call, Currency::Soft, cost["sc_required"].AsInt());
    }
    // Reported once per request, however many levels were gained.
    Missions::Progress(call, Missions::Subtype::LevelCat);
}

void RequireKitten(const Cat& cat) {
    if (!cat.isKitten) throw Refusal(GameError::CatIsAlreadyGrown, "This cat is grown up");
}

void GrowUp(Call& call, Cat& cat) {
    // The client knows the server's time only to about a second, and asks the moment its own countdown ends.
    constexpr int ClockTolerance = 2;
    RequireKitten(cat);
    // With a timer at 1000, a request at 998 passes and one at 997 is refused. Zero needs its own
    // test, because the comparison alone would let it through.
    if (cat.kittenTimer == 0 || call.now + ClockTolerance < cat.kittenTimer) {
        throw Refusal(GameError::KittenTimerStillInProgress, "This kitten is still growing");
    }
    cat.isKitten = false;
    cat.kittenTimer = 0;
}

void StayAKitten(Call& call, Cat& cat) {
    RequireKitten(cat);
    if (cat.extensions >= call.tables.Setting("ivi_kitten_extension_limit").AsInt()) {
        throw Refusal(GameError::KittenTimerAlreadyExtendedMax, "No more extensions");
    }
    // This refuses when no video charge is left, so it comes before the extension is counted.
    Videos::Watched(call, "ivi_kitten_timer");
    ++cat.extensions;
    // The time is added to whichever is later, the timer or now. With an extension of 600 and a
    // timer of 1000, a request at 900 gives 1600, and one at 1200 gives 1800, so a timer that has
    // run out still gains the full amount.
    cat.kittenTimer = std::max(cat.kittenTimer, call.now) + call.tables.Setting("ivi_kitten_extension_amount").AsLong();
}

void Update(Call& call) {
    const Arguments& arguments = call.arguments;
    // With anx_data the cat is loaded without GetOwned's ownership check. The chain below tests
    // anx_data first, so such a request can only clear the analytics; a name or level sent along
    // with it is ignored.
    Cat cat = arguments.Has("anx_data") ? Cats::Get(call, call.ids[0]) : Cats::GetOwned(call, call.ids[0]);
    if (arguments.Has("anx_data")) {
        cat.analytics.clear();
    } else if (arguments.Has("name")) {
        cat.name = CheckedName(arguments.Text("name"));
    } else if (arguments.Has("level_up_target_level")) {
        LevelUp(call, cat);
    } else if (arguments.Flag("check_kitten")) {
        GrowUp(call, cat);
    } else if (arguments.Flag("extend_timer")) {
        StayAKitten(call, cat);
    } else {
        throw BadArgument("Nothing to update");
    }
    Cats::Save(call, cat);
}

/// Only the player's own cat: a visitor's or an unchosen kitten's hidden genes stay hidden, as the game offers them.
void RevealHiddenGenes(Call& call) {
    Cat cat = Cats::GetOwned(call, call.ids[0]);
    // A cat whose genes lack this key counts as not yet revealed.
    if (cat.genes["hidden_unlocked"].BoolOr(false)) {
        throw Refusal(GameError::HiddenGenesAlreadyUnlocked, "They are already known");
    }
    Wallet::Spend(call, Currency::Premium, call.tables.Setting("hidden_genes_unlock").AsInt());
    cat.genes["hidden_unlocked"] = true;
    Cats::Save(call, cat);
}

/// The player must always be left with a pair to breed from.
void CheckMayBeRehomed(Call& call, const Cat& cat) {
    if (Stalls::IsBreeding(call, cat.id)) throw Refusal(GameError::CatIsBreeding, "This cat is breeding");
    auto sameSex = Cats::Owned(call);
    std::erase_if(sameSex, [&](const Cat& other) { return other.isMale != cat.isMale; });
    // An adult may leave only if another adult of its sex remains, while for a kitten any other
    // cat of its sex will do.
    const auto canStandIn = [&](const Cat& other) { return other.id != cat.id && (cat.isKitten || !other.isKitten); };
    if (std::ranges::none_of(sameSex, canStandIn)) {
        throw Refusal(cat.isMale ? GameError::LastMaleCat : GameError::LastFemaleCat, "The last cat of its sex");
    }
    // The starter is taken to be the first male in the order that Cats::Owned returns. The list
    // cannot be empty here, since the check above throws in that case.
    const bool isStarter = cat.isMale && cat.id == sameSex.front().id;
    if (isStarter && Player::Level(call) < call.tables.Setting("starting_rehome_level").AsInt()) {
        throw Refusal(GameError::UserNotHighEnoughLevelToPerformAction, "The first cat stays a while longer");
    }
}

/// Coins and followers for the rarity of its genes; for its rating, a gift and part of the experience it was given.
Reward RehomingReward(Call& call, const Cat& cat) {
    int rarity = 0;
    for (const std::string_view key : Cats::GeneKeys) {
        rarity += call.tables.Get("gene", {{"id", cat.genes[key]}})["rarity"].AsInt();
    }
    float invested = 0;
    // Starts at 2 because a row holds the price of reaching its level: a cat at level 4 adds up
    // rows 2, 3 and 4.
    for (int level = 2; level <= cat.level; ++level) {
        invested += call.tables.Get("cat_xp_required", {{"cat_level", level}})["xp_required"].AsFloat();
    }
    const Json& byGenes = call.tables.Get("rehome_rewards", {{"total_gene_rarity", rarity}});
    const Json& byRating = call.tables.Get("rehome_rewards_improved", {{"cat_rating", cat.rating}});

    Reward reward;
    reward.softCurrency = byGenes["rehome_reward_sc"].AsInt();
    reward.xp = byGenes["rehome_reward_user_xp"].AsInt();
    // The cast drops the fraction: 250 invested at 0.25 gives 62.5, which adds 62 to the base.
    reward.catXP = byRating["cat_xp_base"].AsInt() + static_cast<int>(invested * byRating["cat_xp_percent"].AsFloat());
    if (const auto& gacha = byRating["gacha_id"].AsString(); !gacha.empty()) Rewards::AddDraw(call, gacha, reward);
    return reward;
}

void Rehome(Call& call) {
    Cat cat = Cats::GetOwned(call, call.ids[0]);
    CheckMayBeRehomed(call, cat);
    cat.hasLeft = true;
    Cats::Save(call, cat);
    call.reply["received_reward"] = Rewards::Grant(call, RehomingReward(call, cat));
    Missions::Progress(call, Missions::Subtype::Rehome);
}

void DebugAdd(Call& call) {
    Cats::Add(call, Cats::Predefined(call, call.arguments.Text("cat_custom_id")));
}

}  // namespace

void AddCatsService(Router& router) {
    router.Add("PATCH", "cats/{id}", Update);
    router.Add("PATCH", "cats/{id}/reveal_hidden_genes", RevealHiddenGenes);
    router.Add("DELETE", "cats/{id}", Rehome);
    router.AddAdmin("POST", "debug_cat_custom", DebugAdd);
}

}  // namespace Server
