/*
 * Checks the breeding rules through the game's own requests, with a new player on a server whose
 * clock and stock the test controls. A breed goes round in a fixed order: Start puts two parents
 * and a rolled litter into the one stall, the clock or a skip brings its finish time, and Collect
 * takes a kitten and empties the stall for the next. The fixture's m_login is a snapshot from
 * before any of this, used for ids, genes and balancing data, so later state is read from replies
 * or a new login. Admin operations set tickets, gems, items and levels beforehand.
 */
#include <map>
#include <set>

#include "server/ServerTest.h"

namespace {

// Item ids of two breeding modifiers. A test puts them into the inventory and then names them in
// breeding_modifiers, where one use takes one item.
constexpr int BodyFromMother = 2005, MutationAlways = 2023;

/// A new player with Hugo and Bella, the breeding stall, and the server's admin operations.
class BreedingRules : public ServerTest {
protected:
    // The base is constructed before the members, so there is a server to answer when m_login is
    // filled in.
    BreedingRules() : ServerTest(true), m_login(LogIn()) {}

    int Setting(std::string_view key) const { return m_login["balancing_settings"][key].AsInt(); }
    // The starting cats are known by their places in the list: the male first, the female second.
    const Json& Hugo() const { return m_login["cat_list"][0]; }
    const Json& Bella() const { return m_login["cat_list"][1]; }
    std::string Stall() const { return "stalls/" + m_login["breeding_stall_list"][0]["id"].ToString(); }
    // An entry of the guest list holds the guest's cat_id and not the cat itself; sex and genes
    // are found under that id in cat_list.
    const Json& Visitor() const { return m_login["user_cat_guest_list"][0]; }

    // Works on its own copy of extra, adding the parents and, unless the caller chose some, an
    // empty list of modifiers. The same PATCH on the stall also serves rerolls and skips, which
    // differ by the fields they send.
    Json Start(const Json& mother, const Json& father, Json::Object extra = {}) {
        extra.Set("mother_id", mother["id"]);
        extra.Set("father_id", father["id"]);
        if (!extra.Contains("breeding_modifiers")) extra.Set("breeding_modifiers", Json::Array());
        return Send("PATCH", Stall(), extra);
    }

    // Picks the litter's first kitten, so stall must come from a reply that has a litter. The
    // litter_id is the caller's number for this collection: the same one again is a repeat,
    // another one a new collection.
    Json Collect(const Json& stall, int litterId) {
        return Send("POST", Stall() + "/cats/" + stall["litter"][0]["id"].ToString(),
                    {{"litter_id", litterId}, {"litter_size", stall["litter_size"]}, {"name", "Tiger"}});
    }

    // A cat's genes arrive as JSON text inside the JSON reply and need a second parse.
    static Json Genes(const Json& cat) { return Json::Parse(cat["genes"].AsString()); }

    // Gives a null value for an id that the balancing data does not have, which callers can test
    // with IsNull.
    Json Gene(int id) const {
        for (const Json& gene : m_login["balancing_data"]["gene"].Elements()) {
            if (gene["id"] == id) return gene;
        }
        return {};
    }

    const Json m_login;
};

TEST_F(BreedingRules, EveryPlayerHasAnEmptyStall) {
    const Json& stall = m_login["breeding_stall_list"][0];
    // A mother of -1 and an empty litter are how a free stall looks.
    EXPECT_EQ(stall["mother_id"], -1);
    EXPECT_EQ(stall["litter"].Size(), 0u);
    EXPECT_EQ(Send("GET", Stall())["breeding_stall"], stall);
}

TEST_F(BreedingRules, ABreedCostsOneTicketOrOneEnergyRollsALitterAndCounts) {
    const Json started = Start(Bella(), Hugo());
    const Json& stall = started["breeding_stall"];
    EXPECT_EQ(stall["mother_id"], Bella()["id"]);
    EXPECT_EQ(stall["litter"].Size(), 3u);
    // Kittens still in the stall have type 3; a collected one is counted as type 1 further down,
    // and the special guest has type 2.
    EXPECT_EQ(stall["litter"][0]["cat_type_id"], 3);
    EXPECT_EQ(stall["litter"][0]["parent_1"], Bella()["id"]);
    EXPECT_EQ(started["wallet"]["breeding_currency"], Setting("starting_wallet_breeding_currency") - 1);
    EXPECT_EQ(Json::Parse(started["user"]["anx_data"].AsString())["total_breeds"], 1);
    // Another JSON text within the reply, whose outer object holds the list under the same name
    // again.
    const Json skills = Json::Parse(stall["litter_skills"].AsString())["litter_skills"];
    ASSERT_EQ(skills.Size(), 3u);
    EXPECT_EQ(skills[0]["cat_id"], stall["litter"][0]["id"]);
    EXPECT_FALSE(skills[0]["active_skill_id"].AsString().empty());
    EXPECT_FALSE(skills[0]["passive_skill_id"].AsString().empty());
    // Two common parents: the shortest breed.
    EXPECT_EQ(stall["finish_time"], StartTime + 5);

    EXPECT_EQ(Start(Bella(), Hugo())["error"], 2013) << "the stall is taken";
    EXPECT_EQ(Send("DELETE", "cats/" + Hugo()["id"].ToString())["error"], 2500) << "a parent can't be rehomed";

    m_server->AdvanceClock(5);
    const Json collected = Collect(stall, 1000);
    // Without tickets, the breed below can be paid for with energy alone.
    Admin("debug_wallet", {{"BreedingCurrency", 0}});
    const Json free = Start(Bella(), Hugo(), {{"use_free_breed_energy", true}});
    EXPECT_FALSE(free.Contains("error")) << free.Dump();
    // Energy is no part of the wallet, so a breed paid this way sends none back.
    EXPECT_FALSE(free.Contains("wallet"));
    // The player has no tickets now either, yet the code is that of a taken stall, not 3006: the
    // stall is checked first.
    EXPECT_EQ(Start(Bella(), Hugo())["error"], 2013);
}

TEST_F(BreedingRules, PairsAndModifiersThatCannotBreedAreRefused) {
    // The visitors' cats are in cat_list beside the player's own, so the guest's cat_id leads to
    // the full cat.
    const Json visitor = [&] {
        for (const Json& cat : m_login["cat_list"].Elements()) {
            if (cat["id"] == Visitor()["cat_id"]) return cat;
        }
        return Json();
    }();
    // The mother must be female and the father male, so the visitor's sex decides whose place she
    // or he can take.
    const bool visitorIsFemale = visitor["sex"] == "female";
    // One parent-body modifier is owned and the always-mutating one is not, which the cases below
    // rely on.
    Admin("debug_inventory", {{"items", Json::Object{{std::to_string(BodyFromMother), 1}}}});

    struct Case {
        const char* what;
        Json mother, father;
        Json::Object extra;
        int error;
    };
    // The order matters: the last case empties the wallet, and after that any breed would lack
    // tickets. Of the two modifiers given together one is not owned, but the answer is 2018 and
    // not 7010, so their number is checked before the inventory.
    const Case cases[] = {
        {"mother and father swapped", Hugo(), Bella(), {}, 2011},
        {"a modifier that is not owned", Bella(), Hugo(), {{"breeding_modifiers", Json::Array{MutationAlways}}}, 7010},
        {"two modifiers", Bella(), Hugo(), {{"breeding_modifiers", Json::Array{BodyFromMother, MutationAlways}}}, 2018},
        {"an item that is no modifier", Bella(), Hugo(), {{"breeding_modifiers", Json::Array{10011}}}, 2018},
        {"no tickets", Bella(), Hugo(), {}, 3006},
    };
    for (const Case& test : cases) {
        if (test.error == 3006) Admin("debug_wallet", {{"BreedingCurrency", 0}});
        EXPECT_EQ(Start(test.mother, test.father, test.extra)["error"], test.error) << test.what;
    }
    Admin("debug_wallet", {{"BreedingCurrency", 5}});

    // Both show the same body, which leaves a parent-body modifier nothing to do.
    ASSERT_EQ(Genes(Bella())["body"], Genes(Hugo())["body"]);
    // The modifier is owned here, so the refusal can't come from the inventory.
    EXPECT_EQ(Start(Bella(), Hugo(), {{"breeding_modifiers", Json::Array{BodyFromMother}}})["error"], 2018);
    // A visitor may stand in for one parent, never for both.
    const Json withVisitor = visitorIsFemale ? Start(visitor, Hugo()) : Start(Bella(), visitor);
    // The breed that now fills the stall is what the rest of the test depends on, since it keeps
    // the visitor from leaving.
    EXPECT_FALSE(withVisitor.Contains("error")) << withVisitor.Dump();
    EXPECT_EQ(Send("DELETE", "guest_cats")["user_cat_guest_list"][0]["cat_id"], Visitor()["cat_id"])
        << "a visitor in a stall stays";
    // Nor is she sent away while she breeds: by name that is refused, and sending them all leaves her in her place.
    const std::string release = "guest_cats/" + Visitor()["cat_id"].ToString() + "/release";
    EXPECT_EQ(Send("PATCH", release)["error"], 2500);
    const Json all = Send("PATCH", "guest_cats/all/release");
    ASSERT_FALSE(all.Contains("error")) << all.Dump();
    EXPECT_EQ(all["user_cat_guest_list"][0]["cat_id"], Visitor()["cat_id"]);
    // Sending the others away leaves no gap: the list is at its full length in the same reply.
    EXPECT_EQ(all["user_cat_guest_list"].Size(), static_cast<std::size_t>(Setting("max_guest_cats")));
}

TEST_F(BreedingRules, TheSpecialGuestIsAlwaysThereBreedsWithTheOwnCatsAndNeverLeaves) {
    const Json& special = m_login["special_guest_cat"];
    ASSERT_TRUE(special.IsObject()) << "every login names the special guest";
    EXPECT_EQ(special["special"], true);
    // The value -1 stands for no time of leaving.
    EXPECT_EQ(special["leave_time"], -1);
    // Points into m_login, which is const and lives as long as the test, so the pointer stays
    // good.
    const Json* cat = nullptr;
    for (const Json& each : m_login["cat_list"].Elements()) {
        if (each["id"] == special["cat_id"]) cat = &each;
    }
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ((*cat)["cat_type_id"], 2);
    for (const Json& visitor : m_login["user_cat_guest_list"].Elements()) {
        EXPECT_NE(visitor["cat_id"], special["cat_id"]) << "she is not one of the ordinary visitors";
    }
    // She is given as the mother below, so a male here would make those breeds fail for another
    // reason.
    ASSERT_EQ((*cat)["sex"], "female");

    // Never with another visitor (new ones come until a male does); with one of the player's own, like any visitor.
    const auto maleVisitor = [&](const Json& reply) -> Json {
        // Joins the two lists of a reply by cat id and returns the first male guest, or null if
        // there is none. It needs a reply that carries both lists, as a login or a relogin does.
        for (const Json& visitor : reply["user_cat_guest_list"].Elements()) {
            for (const Json& each : reply["cat_list"].Elements()) {
                if (each["id"] == visitor["cat_id"] && each["sex"] == "male") return each;
            }
        }
        return {};
    };
    Json male = maleVisitor(m_login);
    // Which visitors come is not fixed, so releasing them and logging in again is repeated, ten
    // times at most, until there is a male.
    for (int tries = 0; tries < 10 && male.IsNull(); ++tries) {
        ASSERT_FALSE(Send("PATCH", "guest_cats/all/release").Contains("error"));
        male = maleVisitor(Send("POST", "users/relogin"));
    }
    ASSERT_FALSE(male.IsNull());
    EXPECT_EQ(Start(*cat, male)["error"], 4001) << "two visitors";
    const Json started = Start(*cat, Hugo());
    ASSERT_FALSE(started.Contains("error")) << started.Dump();
    const Json& stall = started["breeding_stall"];
    // The clock has not moved since the start, so the difference is exactly the time this breed
    // still needs.
    m_server->AdvanceClock(stall["finish_time"].AsLong() - StartTime);
    const Json collected = Collect(stall, 1000);
    ASSERT_FALSE(collected.Contains("error")) << collected.Dump();

    // The breed over and every visitor released, she is still there, and can breed again.
    const Json released = Send("PATCH", "guest_cats/all/release");
    ASSERT_FALSE(released.Contains("error")) << released.Dump();
    EXPECT_EQ(released["special_guest_cat"]["cat_id"], special["cat_id"]);
    // A fresh login must name the same cat, not a new special guest of the same kind.
    EXPECT_EQ(LogIn()["special_guest_cat"]["cat_id"], special["cat_id"]) << "one special guest, for good";
    EXPECT_FALSE(Start(*cat, Hugo()).Contains("error"));
}

TEST_F(BreedingRules, APlayersFirstBreedBringsTheKittenThatTheSettingsDescribeFirstWhoeverItsParents) {
    // The special guest, whose look is none of it, with the starting male.
    const Json* guest = nullptr;
    for (const Json& each : m_login["cat_list"].Elements()) {
        if (each["id"] == m_login["special_guest_cat"]["cat_id"]) guest = &each;
    }
    ASSERT_NE(guest, nullptr);
    const Json& settings = m_login["balancing_settings"];
    // This must be the player's very first breed; one started earlier in the test would use up the
    // scripted kitten.
    const Json stall = Start(*guest, Hugo())["breeding_stall"];
    ASSERT_EQ(stall["litter"].Size(), 3u) << stall.Dump();
    // The scripted kitten is first in its litter. Four of its genes and its sex must equal the
    // settings, although the pair could not have produced its personality.
    const Json first = Genes(stall["litter"][0]);
    for (const auto& [gene, setting] :
         std::map<std::string, std::string>{{"pattern", "first_breed_pattern_id"},
                                            {"eyes", "first_breed_eye_id"},
                                            {"body", "first_breed_body_id"},
                                            {"personality", "first_breed_personality_id"}}) {
        EXPECT_EQ(first[gene], settings[setting]) << gene;
    }
    EXPECT_EQ(stall["litter"][0]["sex"], settings["first_breed_sex"]);
    // Personality is the gene to tell by, because it does not mutate: a kitten of the pair has its
    // mother's or its father's, and any other one marks the scripted kitten.
    const auto fromAParent = [&](const Json& kitten) {
        const Json personality = Genes(kitten)["personality"];
        return personality == Genes(*guest)["personality"] || personality == Genes(Hugo())["personality"];
    };
    EXPECT_FALSE(fromAParent(stall["litter"][0])) << "a look that neither parent shows";
    EXPECT_TRUE(fromAParent(stall["litter"][1])) << "the rest of the litter is the pair's";

    // The next breed's litter is the pair's alone.
    m_server->AdvanceClock(stall["finish_time"].AsLong() - StartTime);
    // The stall has to be emptied before the next breed can start.
    ASSERT_FALSE(Collect(stall, 1000).Contains("error"));
    const Json next = Start(Bella(), Hugo())["breeding_stall"];
    ASSERT_EQ(next["litter"].Size(), 3u) << next.Dump();
    for (const Json& kitten : next["litter"].Elements()) {
        const Json personality = Genes(kitten)["personality"];
        EXPECT_TRUE(personality == Genes(Bella())["personality"] || personality == Genes(Hugo())["personality"]);
    }
}

TEST_F(BreedingRules, ACollectionHappensOnceForItsLitterAndWaitsForTheEndAndForRoom) {
    const Json stall = Start(Bella(), Hugo())["breeding_stall"];
    // The breed takes five seconds, and none of them has passed.
    EXPECT_EQ(Collect(stall, 77)["error"], 2010) << "too early";
    // The client, which knows the server's time to about a second, may ask two seconds before the end, not three.
    m_server->AdvanceClock(2);
    EXPECT_EQ(Collect(stall, 77)["error"], 2010) << "three seconds early";
    // Three seconds have passed and two are left, the earliest moment at which a collection is
    // taken.
    m_server->AdvanceClock(1);

    const Json collected = Collect(stall, 77);
    ASSERT_FALSE(collected.Contains("error")) << collected.Dump();
    EXPECT_EQ(collected["breeding_stall"]["mother_id"], -1);
    EXPECT_EQ(collected["breeding_stall"]["litter"].Size(), 0u);
    // Logs in anew for each count, since m_login would still show the state before the breed.
    // Kittens of the player's own are type 1, and cats marked as deleted do not count.
    const auto owned = [&] {
        int kittens = 0;
        const Json state = LogIn();
        for (const Json& cat : state["cat_list"].Elements()) {
            kittens += cat["cat_type_id"] == 1 && cat["is_kitten"].AsBool() && !cat["deleted"].AsBool();
        }
        return kittens;
    };
    EXPECT_EQ(owned(), 1);
    // A client that missed the reply can ask again with the same litter id. It gets the same
    // kitten once more, even though the stall is already empty.
    const Json again = Collect(stall, 77);
    EXPECT_FALSE(again.Contains("error")) << again.Dump();
    EXPECT_EQ(again["cat_list_modified"][0]["name"], "Tiger");
    EXPECT_EQ(owned(), 1) << "a repeated collection adds nothing";
    EXPECT_EQ(Collect(stall, 78)["error"], 2017) << "another litter id is a new collection";

    // Fill the sanctuary to its limit with kittens.
    for (int kitten = owned() + 2; kitten < m_login["user"]["population_limit"].AsInt(); ++kitten) {
        Admin("debug_cat_custom", {{"cat_custom_id", "KittenPebble"}});
    }
    // A full sanctuary does not stop a breed from starting; the limit is met when the kitten is
    // collected.
    const Json full = Start(Bella(), Hugo())["breeding_stall"];
    m_server->AdvanceClock(5);
    EXPECT_EQ(Collect(full, 79)["error"], 2016);
}

TEST_F(BreedingRules, ARerollNeedsAModifierAndASkipEndsTheBreed) {
    // Exactly one, so that the second reroll further down has none left to use.
    Admin("debug_inventory", {{"items", Json::Object{{std::to_string(MutationAlways), 1}}}});
    Admin("debug_user_xp", {{"level", 30}, {"xp", 0}});
    const Json stall = Start(Bella(), Hugo())["breeding_stall"];
    EXPECT_EQ(Send("PATCH", Stall(), {{"reroll_litter", true}, {"breeding_modifiers", Json::Array()}})["error"], 2018);

    const Json rerolled =
        Send("PATCH", Stall(), {{"reroll_litter", true}, {"breeding_modifiers", Json::Array{MutationAlways}}});
    ASSERT_FALSE(rerolled.Contains("error")) << rerolled.Dump();
    // A reroll replaces the litter with new kittens, so ids taken from the earlier reply no longer
    // name anything in the stall.
    EXPECT_NE(rerolled["breeding_stall"]["litter"][0]["id"], stall["litter"][0]["id"]);
    EXPECT_EQ(rerolled["breeding_stall"]["modifier_ids"], Json(Json::Array{MutationAlways}));
    for (const Json& kitten : rerolled["breeding_stall"]["litter"].Elements()) {
        // A gene counts as mutated if its category is neither that of the mother's gene nor that
        // of the father's. Comparing ids would not do, as different genes can share a category.
        int mutations = 0;
        for (const char* key : {"pattern", "eyes", "body"}) {
            const Json category = Gene(Genes(kitten)[key].AsInt())["category"];
            mutations += category != Gene(Genes(Bella())[key].AsInt())["category"] &&
                         category != Gene(Genes(Hugo())[key].AsInt())["category"];
        }
        EXPECT_GE(mutations, 1) << "this modifier mutates every kitten";
    }
    EXPECT_EQ(
        Send("PATCH", Stall(), {{"reroll_litter", true}, {"breeding_modifiers", Json::Array{MutationAlways}}})["error"],
        7010)
        << "used up";

    // A skip_timer of 0 asks for the full skip, which moves the finish time to now. The clock has
    // not moved, so now is StartTime.
    const Json skipped = Send("PATCH", Stall(), {{"skip_timer", 0}, {"watches", 0}});
    EXPECT_EQ(skipped["breeding_stall"]["finish_time"], StartTime);
}

// A gene opens for mutation at the very level that its gate names: the round body, gated at 4, never comes at level 3
// and does at 4. Their moggy parents leave a mutation of the body nothing else to become.
TEST_F(BreedingRules, AGeneMutatesInFromTheLevelThatItsGateNames) {
    constexpr int RoundBody = 202;
    // The three checks hold the balancing data to what the test assumes. With another gate, or
    // another body on a parent, the result below would say nothing about the level.
    ASSERT_EQ(Gene(RoundBody)["min_user_level_for_mutation"], 4);
    ASSERT_EQ(Genes(Bella())["body"], 201);
    ASSERT_EQ(Genes(Hugo())["body"], 201);
    Admin("debug_user_xp", {{"level", 3}, {"xp", 0}});
    // One breed stays in the stall for the whole test and is merely rerolled, so between the two
    // halves nothing but the level changes.
    ASSERT_FALSE(Start(Bella(), Hugo()).Contains("error"));
    // Collects the bodies of 12 rerolls of three kittens, 36 in all. Each reroll uses up its
    // modifier, so a new one is granted every time.
    const auto rerolledBodies = [this] {
        std::set<int> bodies;
        for (int reroll = 0; reroll < 12; ++reroll) {
            Admin("debug_inventory", {{"items", Json::Object{{std::to_string(MutationAlways), 1}}}});
            const Json rerolled =
                Send("PATCH", Stall(), {{"reroll_litter", true}, {"breeding_modifiers", Json::Array{MutationAlways}}});
            EXPECT_FALSE(rerolled.Contains("error")) << rerolled.Dump();
            for (const Json& kitten : rerolled["breeding_stall"]["litter"].Elements()) {
                bodies.insert(Genes(kitten)["body"].AsInt());
            }
        }
        return bodies;
    };
    EXPECT_FALSE(rerolledBodies().contains(RoundBody)) << "gated a level above the player";
    // Raised by a single level, to the gate itself: a rule that asked for more than the gate's
    // level would still keep the body out.
    Admin("debug_user_xp", {{"level", 4}, {"xp", 0}});
    // Each kitten mutates one of three kinds of gene: 36 kittens all pass the body by with a chance of 1 in 2 million.
    EXPECT_TRUE(rerolledBodies().contains(RoundBody)) << "gated at the player's level";
}

TEST_F(BreedingRules, OnlyAPlayersFirstFullSkipIsFree) {
    // Two tickets for the two breeds, and enough gems that a skip which ought to cost something
    // can be paid.
    Admin("debug_wallet", {{"BreedingCurrency", 2}, {"Premium", 100}});
    // Reads the gems through a new login each time, as the snapshot in m_login does not change.
    const auto premium = [this] { return LogIn()["wallet"]["premium_currency"].AsInt(); };
    const Json* valentine = nullptr;
    for (const Json& each : m_login["cat_list"].Elements()) {
        if (each["id"] == m_login["special_guest_cat"]["cat_id"]) valentine = &each;
    }
    ASSERT_NE(valentine, nullptr);
    const int before = premium();
    // The special guest's breeds are long enough for a skip that costs gems.
    const Json first = Start(*valentine, Hugo())["breeding_stall"];
    // Guards the test's meaning: a short breed may be free to skip anyway, and then the first skip
    // would prove nothing.
    ASSERT_GT(first["finish_time"].AsLong(), StartTime + 60) << first.Dump();
    const Json skipped = Send("PATCH", Stall(), {{"skip_timer", 0}, {"watches", 0}});
    ASSERT_FALSE(skipped.Contains("error")) << skipped.Dump();
    EXPECT_EQ(skipped["breeding_stall"]["finish_time"], StartTime);
    EXPECT_EQ(premium(), before) << "the new player's skip costs nothing";
    // Possible without moving the clock, because the skip has already brought the finish time to
    // now.
    ASSERT_FALSE(Collect(first, 1000).Contains("error"));

    Start(*valentine, Hugo());
    ASSERT_FALSE(Send("PATCH", Stall(), {{"skip_timer", 0}, {"watches", 0}}).Contains("error"));
    // Less than before, by whatever the balancing data asks; the exact price is not fixed here.
    EXPECT_LT(premium(), before) << "every later skip is paid";
}

// A skip row that makes its skip free costs nothing, whatever its price says, as the popup shows it.
TEST_F(BreedingRules, AFullSkipOfAFreeSkipRowCostsNothingAfterTheFirst) {
    // Changes the balancing data and starts the server with it. Rows that are free get a price of
    // 9, so charging one by mistake would show.
    RestartWithBalancing([](Json& exported) {
        for (Json& row : exported["balancing_data"]["skip_timer"].AsArray()) {
            if (row["free_skip"].BoolOr(false)) row["cost_pc"] = 9;
        }
    });
    Admin("debug_wallet", {{"BreedingCurrency", 2}, {"Premium", 100}});
    // The first skip would be free on any row, being the player's first, so it is the second that
    // tests the row. If its price were taken, 91 gems would remain.
    for (int breed = 0; breed < 2; ++breed) {
        const Json stall = Start(Bella(), Hugo())["breeding_stall"];
        ASSERT_EQ(stall["finish_time"], StartTime + 5) << "a breed short enough for the free row";
        ASSERT_FALSE(Send("PATCH", Stall(), {{"skip_timer", 0}, {"watches", 0}}).Contains("error"));
        // Each litter needs its own id, here 1000 and 1001, or the second collection would pass
        // for a repeat of the first.
        ASSERT_FALSE(Collect(stall, 1000 + breed).Contains("error"));
    }
    EXPECT_EQ(LogIn()["wallet"]["premium_currency"], 100);
}

// A video skip takes the breed's reductions in their turn, whatever watch the popup says it is at, and each spends one
// of the breeding skip's videos: six in a row, then one each half hour.
TEST_F(BreedingRules, VideoSkipsTakeTheBreedsReductionsInTurnAndRunOut) {
    // Searches by the id of each cat, through the projection, and gives an iterator into m_login,
    // which stays valid through the test.
    const auto valentine = std::ranges::find(m_login["cat_list"].Elements(), m_login["special_guest_cat"]["cat_id"],
                                             [](const Json& cat) { return cat["id"]; });
    ASSERT_NE(valentine, m_login["cat_list"].Elements().end());
    std::int64_t finish = Start(*valentine, Hugo())["breeding_stall"]["finish_time"].AsLong();
    // Works out what the server should cut. The first row whose milestone is not below the time
    // left applies, so rows are expected in rising order, and the videos already watched choose
    // the step, going round: with three steps, a count of 4 takes index 1. Without a fitting row
    // it is 0.
    const auto reduction = [this](std::int64_t left, int watched) -> std::int64_t {
        for (const Json& row : m_login["balancing_data"]["skip_timer"].Elements()) {
            if (row["seconds_milestone"].AsLong() < left) continue;
            const auto& steps = row["ivi_reduced_secs_array"].Elements();
            return steps[static_cast<std::size_t>(watched) % steps.size()].AsLong();
        }
        return 0;
    };
    int videos = 0;
    for (; videos < 6 && finish > StartTime; ++videos) {
        // The watches value stays at 5 while the true count runs up from 0, so a server that
        // believed it would take the wrong step.
        const Json skipped = Send("PATCH", Stall(), {{"skip_timer", 1}, {"watches", 5}});
        ASSERT_FALSE(skipped.Contains("error")) << skipped.Dump();
        // The last video may cut more than is left; the finish time then stops at now and does not
        // fall behind it.
        finish = std::max(StartTime, finish - reduction(finish - StartTime, videos));
        EXPECT_EQ(skipped["breeding_stall"]["finish_time"], finish) << "video " << videos;
    }
    ASSERT_EQ(finish, StartTime) << "the special guest's breed outlasts six videos";
    // The stall is fetched again, as the reply to the start was not kept and Collect needs the
    // litter.
    ASSERT_FALSE(Collect(Send("GET", Stall())["breeding_stall"], 77).Contains("error"));

    // Short breeds, each ended by one video, use up the rest.
    const auto collect = [this](const Json& stall) {
        // Adding the kitten's own id gives every litter a different litter id. The kitten is then
        // rehomed, so that the sanctuary does not fill up.
        EXPECT_FALSE(Collect(stall, 80 + stall["litter"][0]["id"].AsInt()).Contains("error"));
        EXPECT_FALSE(Send("DELETE", "cats/" + stall["litter"][0]["id"].ToString()).Contains("error"));
    };
    // Starts a short breed, tries to end it with one video and returns the answer to that try.
    // After a refusal the breed is left in the stall, and the caller has to deal with it before
    // the next start.
    const auto breedAndSkip = [&] {
        Admin("debug_wallet", {{"BreedingCurrency", 1}});
        const Json stall = Start(Bella(), Hugo())["breeding_stall"];
        const Json skipped = Send("PATCH", Stall(), {{"skip_timer", 1}, {"watches", 0}});
        if (!skipped.Contains("error")) collect(stall);
        return skipped;
    };
    // Goes on from the count above, so that the long and the short breeds together use exactly six
    // videos.
    for (; videos < 6; ++videos) ASSERT_FALSE(breedAndSkip().Contains("error")) << "video " << videos;
    EXPECT_EQ(breedAndSkip()["error"], 9301);
    const Json waiting = Send("GET", Stall())["breeding_stall"];
    EXPECT_GT(waiting["finish_time"].AsLong(), StartTime) << "the refused video cut nothing";

    // Half an hour brings one back, and ends that short breed by itself.
    m_server->AdvanceClock(30 * 60);
    // The refused breed still holds the stall and must be collected before another can start.
    collect(waiting);
    EXPECT_FALSE(breedAndSkip().Contains("error"));
    // Half an hour restores one video and not the whole row of six, so the second try fails again.
    EXPECT_EQ(breedAndSkip()["error"], 9301);
}

// Fifty breeds of the same pair, at the top level so that every gene is open: each kitten's genes follow the rule.
TEST_F(BreedingRules, FiftyBreedsSpreadAsTheRuleSays) {
    Admin("debug_user_xp", {{"level", 30}, {"xp", 0}});
    const Json motherGenes = Genes(Bella()), fatherGenes = Genes(Hugo());
    // For each kind of gene, the different ids that came up; the map after it counts how many of
    // them were mutations.
    std::map<std::string, std::set<int>> seen;
    std::map<std::string, int> mutations;
    int kittens = 0, males = 0;
    // A player's first breed brings a scripted kitten first; the fifty after it follow the rule alone.
    const Json first = Start(Bella(), Hugo())["breeding_stall"];
    m_server->AdvanceClock(5);
    ASSERT_FALSE(Collect(first, 999).Contains("error"));
    // Rehomed at once, to give the fifty that follow the same room as before.
    ASSERT_FALSE(Send("DELETE", "cats/" + first["litter"][0]["id"].ToString()).Contains("error"));
    for (int breed = 0; breed < 50; ++breed) {
        // Sets exactly one ticket, which the start on the next line spends.
        Admin("debug_wallet", {{"BreedingCurrency", 1}});
        const Json stall = Start(Bella(), Hugo())["breeding_stall"];
        ASSERT_EQ(stall["litter"].Size(), 3u) << stall.Dump();
        for (const Json& kitten : stall["litter"].Elements()) {
            ++kittens;
            males += kitten["sex"] == "male";
            const Json genes = Genes(kitten);
            for (const char* key : {"pattern", "eyes", "body", "primary_colour", "secondary_colour", "personality"}) {
                const int gene = genes[key].AsInt();
                // Every rolled gene must exist in the balancing data, or the category lookups
                // below would compare null values.
                ASSERT_FALSE(Gene(gene).IsNull()) << key << " " << gene;
                seen[key].insert(gene);
                const std::string hidden = std::string(key) + "_hidden";
                // Hidden genes come from one parent or the other without mutating.
                EXPECT_TRUE(genes[hidden] == motherGenes[hidden] || genes[hidden] == fatherGenes[hidden]) << hidden;
                // A shown gene counts as inherited by its id but as a mutation by its category, so
                // a new gene of a parent's own category is neither and fails the check below.
                const bool fromParent = gene == motherGenes[key] || gene == fatherGenes[key];
                const bool isMutation = Gene(gene)["category"] != Gene(motherGenes[key].AsInt())["category"] &&
                                        Gene(gene)["category"] != Gene(fatherGenes[key].AsInt())["category"];
                mutations[key] += isMutation;
                // The two colours are left out of this check, so a colour that is neither a
                // parent's nor a mutation is allowed. A personality has to be a parent's.
                if (std::string_view(key) == "pattern" || std::string_view(key) == "eyes" ||
                    std::string_view(key) == "body" || std::string_view(key) == "personality") {
                    EXPECT_TRUE(fromParent || (isMutation && std::string_view(key) != "personality"))
                        << key << " " << gene;
                }
            }
        }
        m_server->AdvanceClock(5);
        // The ids run from 1000 to 1049, clear of the 999 used for the first litter.
        const Json collected = Collect(stall, 1000 + breed);
        ASSERT_FALSE(collected.Contains("error")) << collected.Dump();
        // Make room again for the next.
        const Json rehomed = Send("DELETE", "cats/" + stall["litter"][0]["id"].ToString());
        ASSERT_FALSE(rehomed.Contains("error")) << rehomed.Dump();
    }
    ASSERT_EQ(kittens, 150);
    // Half of 150 would be 75. The limits lie 30 to either side, nearly five standard deviations
    // of about 6, so chance alone hardly ever fails this.
    EXPECT_GT(males, 45);
    EXPECT_LT(males, 105);
    // The settings give 12, 12 and 8 mutations in 100: between a third and three times that over 150 kittens.
    for (const auto& [key, expected] : std::map<std::string, int>{{"pattern", 18}, {"eyes", 18}, {"body", 12}}) {
        // Of 150 kittens, 12 in 100 are 18 and 8 in 100 are 12. That allows 6 to 54 mutations of
        // pattern and eyes, and 4 to 36 of the body.
        EXPECT_GE(mutations[key], expected / 3) << key;
        EXPECT_LE(mutations[key], expected * 3) << key;
        // Both parents show the same body, so three different bodies mean at least two different
        // mutations.
        EXPECT_GE(seen[key].size(), 3u) << key << ": both parents' genes and some mutations";
    }
    EXPECT_EQ(mutations["personality"], 0);
    EXPECT_GE(seen["primary_colour"].size(), 2u);
}

}  // namespace
