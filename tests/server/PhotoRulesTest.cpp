/*
 * Exercises the server's rules for photos: energy, scoring, rewards, skills, the feed, and what is
 * refused. A node's photo takes two requests, a start that charges energy and an end that names
 * the skills used and pays the reward; Photo and End build them with the same record for the same
 * tag. Expected values mostly come from the balancing tables of the first login, through Row, or
 * from Played, which recomputes the likes from a reply. Current energy and coins are read by
 * logging in again, since the stored login never changes. Tests that call Admin need a server with
 * the debug tools on.
 */
#include "server/ServerTest.h"
#include "server/shared/PhotoScoring.h"

#include <algorithm>

#include "engine/base/Strings.h"

namespace {

constexpr std::string_view Node = "1_1";

/// A new player, who takes photos of the two starting cats on the starting furniture.
class PhotoRules : public ServerTest {
protected:
    /// `debugTools`: a QA run's server, which takes the debug tools' requests.
    explicit PhotoRules(bool debugTools = true) : ServerTest(debugTools), m_login(LogIn()) {}

    // Reads the first login, so an id stays available even after the cat has left the club. Index
    // 0 and 1 are the starting cats.
    int CatId(int index) const { return m_login["cat_list"][index]["id"].AsInt(); }

    /// Both starting cats on the sofa's starting props; `tag` tells one such photo from another.
    Json::Object Photo(bool start, std::string_view tag = "") const {
        // The tag goes into the record alone. An end needs the tag of its start, or the server
        // would see the record of another photo; a new tag makes a new photo out of the same cats
        // and props.
        return {{"start", start},
                {"photo_cats", Json::Array{CatId(0), CatId(1)}},
                {"photo_items", Json::Array{10011, 10021, 10061}},
                {"reference_id", Node},
                {"photo_data", PhotoRecord({CatId(0), CatId(1)}, {{1, 10011}, {2, 10021}, {6, 10061}}, tag)},
                {"compressed", false},
                {"data_version", 5}};
    }

    Json End(Json::Array skills = {}, std::string_view tag = "") {
        Json::Object arguments = Photo(false, tag);
        // The skills are added to the same photo as the start's, and the list is sent even when it
        // is empty.
        arguments.Set("active_skills_used", std::move(skills));
        return Send("POST", "photo_node/submit", arguments);
    }

    int PhotoEnergy() {
        // Asks the server anew, so a call before and one after a request show what it charged. The
        // -1 for a missing row cannot be mistaken for energy that is used up, which is 0.
        const Json state = Send("POST", "users/relogin");
        for (const Json& energy : state["user_energy"].Elements()) {
            if (energy["energy_type_id"] == "Photo") return energy["amount"].AsInt();
        }
        return -1;
    }

    // Returns the first match, as a pointer into m_login that stays valid as long as the fixture.
    // Null means that no row matches; callers that dereference at once rely on the table having
    // the row.
    const Json* Row(std::string_view table, std::string_view key, const Json& value) const {
        for (const Json& row : m_login["balancing_data"][table].Elements()) {
            if (row[key] == value) return &row;
        }
        return nullptr;
    }

    /// What the client counts up from a reply, by the same arithmetic.
    static int Played(const Json& reply) {
        // Rebuilds the scoring input from the reply alone and runs the shared arithmetic on it. A
        // field that the server applied but left out of its reply would therefore show up as a
        // difference from its likes.
        PhotoScoring::Tally tally;
        for (const Json& tag : reply["ordered_scoring_tags"].Elements())
            tally.orderedScoringTags.push_back(tag.AsInt());
        // The keys of a JSON object are text, so a tag such as "2303" is turned back into the
        // number that the ordered list uses.
        for (const auto& [tag, score] : reply["tag_scores"].Members()) tally.tagScores[std::stoi(tag)] = score.AsInt();
        for (const auto& [tag, multiplier] : reply["theme_tag_multipliers"].Members()) {
            tally.themeTagMultipliers.emplace_back(std::stoi(tag), multiplier.AsFloat());
        }
        tally.kittenMultiplier = reply["kitten_multiplier"].AsFloat();
        for (const Json& boost : reply["tag_score_boosts"].Elements()) {
            tally.tagScoreBoosts.push_back({boost["cat_id"].AsInt(), boost["skill_id"].AsString(),
                                            boost["tag_id"].AsInt(), boost["score_boost"].AsInt()});
        }
        for (const Json& boost : reply["total_score_boosts"].Elements()) {
            tally.totalScoreBoosts.push_back(
                {boost["skill_id"].AsString(), boost["score_boost"].AsInt(), boost["score_multiplier"].AsFloat()});
        }
        // The totals run up step by step, so the last one is the final score. A photo that scores
        // nothing may have no steps, and back() on an empty vector is undefined.
        const auto totals = PhotoScoring::RunningTotals(tally);
        return totals.empty() ? 0 : totals.back();
    }

    const Json m_login;
};

TEST_F(PhotoRules, ANodePhotoIsChargedOnceAndItsEndRepeatsWithoutChangingAnything) {
    const int energy = PhotoEnergy();
    const Json start = Send("POST", "photo_node/submit", Photo(true));
    ASSERT_FALSE(start.Contains("error")) << start.Dump();
    EXPECT_EQ(PhotoEnergy(), energy - m_login["balancing_settings"]["photo_submit_energy_cost"].AsInt());
    EXPECT_EQ(start["ordered_scoring_tags"], Json(Json::Array{2303, 2304}));
    EXPECT_EQ(start["tag_score_boosts"].Size(), 0u);
    EXPECT_EQ(start["total_score_boosts"].Size(), 0u);
    EXPECT_EQ(start["user_photo"]["id"], start["photoID"]);
    EXPECT_EQ(start["user_photo"]["solvane_id"], m_client.userId);
    // The start already gives a score, but the node's result is recorded only by the end.
    EXPECT_FALSE(start.Contains("photo_node_submitted"));

    const Json end = End();
    ASSERT_FALSE(end.Contains("error")) << end.Dump();
    EXPECT_EQ(end["photoID"], start["photoID"]);
    EXPECT_EQ(end["photo_score"]["likes"], Played(end));
    EXPECT_EQ(end["user_photo"]["score"], Played(end));
    // A lower grade is better: 0 is the top one, and -1 means that no grade was reached.
    const int grade = end["photo_score"]["grade"].AsInt();
    ASSERT_GE(grade, 0) << "the starting club passes the first node";
    EXPECT_EQ(end["photo_node_submitted"],
              Json(Json::Object{
                  {"node_id", Node}, {"highest_grade", grade}, {"node_photos", Json::Array{start["photoID"]}}}));

    // The first pass pays the node's most coins and its one-off reward.
    const Json& node = *Row("photo_node", "id", Node);
    const Json& oneOff = *Row("reward", "reward_id", node["oneoff_reward"]);
    EXPECT_EQ(end["received_reward"]["soft_currency"], node["sc_max"].AsInt() + oneOff["reward_sc"].AsInt());

    // Taken after the first end has paid. The repeated end reports the same reward, so only the
    // wallet can show that it was not paid again.
    const Json wallet = Send("POST", "users/relogin")["wallet"];
    const Json again = End();
    EXPECT_EQ(again["photo_score"], end["photo_score"]);
    EXPECT_EQ(again["received_reward"], end["received_reward"]);
    EXPECT_EQ(Send("POST", "users/relogin")["wallet"], wallet);
    // The start took one energy; neither the end nor its repeat took more.
    EXPECT_EQ(PhotoEnergy(), energy - 1);
}

TEST_F(PhotoRules, AVideoAfterANodesRewardPaysItsCoinsAndItemsOnceMoreButNeverTheOneOff) {
    // Reads the balance from the server at each call, so that it can be compared before and after
    // a video.
    const auto coins = [this] { return Send("POST", "users/relogin")["wallet"]["soft_currency"].AsInt(); };
    ASSERT_FALSE(Send("POST", "photo_node/submit", Photo(true)).Contains("error"));
    const Json end = End();
    ASSERT_GE(end["photo_score"]["grade"].AsInt(), 0);
    const Json& node = *Row("photo_node", "id", Node);
    const Json& oneOff = *Row("reward", "reward_id", node["oneoff_reward"]);
    const Json paid = end["received_reward"];

    const int before = coins();
    const Json increased = Send("POST", "upsells/reward", {{"ref", std::string(Node)}});
    ASSERT_FALSE(increased.Contains("error")) << increased.Dump();
    EXPECT_EQ(increased["received_reward"]["soft_currency"], node["sc_max"]);
    EXPECT_EQ(coins(), before + node["sc_max"].AsInt());
    // Splits the first payment into its parts. With 100 coins for the node and 50 for the one-off,
    // say, the claim pays 150 and the video 100.
    EXPECT_EQ(paid["soft_currency"].AsInt() - oneOff["reward_sc"].AsInt(), node["sc_max"].AsInt());
    EXPECT_TRUE(paid.Contains("items"));
    EXPECT_FALSE(increased.Contains("received_stickers")) << "the one-off sticker pack comes with the claim alone";

    EXPECT_EQ(Send("POST", "upsells/reward", {{"ref", std::string(Node)}})["error"], 6500) << "only once";
    EXPECT_EQ(Send("POST", "upsells/reward", {{"ref", "1_2"}})["error"], 6500) << "nothing was claimed there";
    EXPECT_EQ(coins(), before + node["sc_max"].AsInt());
}

// The reward popup's video pays a claim once more: each such video spends one of the placement's charges, six in a row.
TEST_F(PhotoRules, EachVideoThatPaysAClaimAgainSpendsACharge) {
    // Energy is refilled because seven photos are taken in a row, and the photo's number is its
    // tag, so each claim belongs to a photo of its own and not to a repeated end.
    const auto claim = [this](int photo) {
        Admin("debug_energy/update", {{"energy_to_max", true}});
        EXPECT_FALSE(Send("POST", "photo_node/submit", Photo(true, std::to_string(photo))).Contains("error"));
        EXPECT_FALSE(End({}, std::to_string(photo)).Contains("error"));
    };
    const auto again = [this] { return Send("POST", "upsells/reward", {{"ref", std::string(Node)}}); };
    for (int photo = 0; photo < 6; ++photo) {
        claim(photo);
        EXPECT_FALSE(again().Contains("error")) << photo;
    }
    // The seventh claim succeeds, as claims need no charge. Only the video on top of it is
    // refused, because the loop has spent all six.
    claim(6);
    const Json wallet = Send("POST", "users/relogin")["wallet"];
    EXPECT_EQ(again()["error"], 9301);
    EXPECT_EQ(Send("POST", "users/relogin")["wallet"], wallet);
    // The refused claim is asked for again without a new photo, so the refusal must have left its
    // offer open.
    m_server->AdvanceClock(30 * 60);
    LogIn();
    EXPECT_FALSE(again().Contains("error")) << "a charge came back, and the claim's offer waited for it";
}

TEST_F(PhotoRules, TheServersLikesAreWhatTheClientCountsUpWithTheSkillsUsed) {
    // Hugo's tag skill opens at level 2; it boosts tag 2303, which the node scores first.
    const Json levelled = Send("PATCH", "cats/" + std::to_string(CatId(0)), {{"level_up_target_level", 2}});
    ASSERT_FALSE(levelled.Contains("error")) << levelled.Dump();
    const std::string skill = m_login["cat_list"][0]["skills"][0]["skill_id"].AsString();
    const Json start = Send("POST", "photo_node/submit", Photo(true));
    // The score before any boost, from which the expected share is worked out below.
    const int first = start["tag_scores"]["2303"].AsInt();

    // Only the first of the three uses may count. The second repeats the same cat's skill at
    // another tag, and the third gives that skill to the other cat.
    const Json end = End({Json::Object{{"cat_id", CatId(0)}, {"skill_id", skill}, {"scoring_tag_index", 0}},
                          Json::Object{{"cat_id", CatId(0)}, {"skill_id", skill}, {"scoring_tag_index", 1}},
                          Json::Object{{"cat_id", CatId(1)}, {"skill_id", skill}, {"scoring_tag_index", 1}}});
    ASSERT_EQ(end["tag_score_boosts"].Size(), 1u) << "a cat's skill once, and only the cat's own";
    const Json& boost = end["tag_score_boosts"][0];
    EXPECT_EQ(boost["tag_id"], 2303);
    EXPECT_EQ(boost["cat_id"], CatId(0));
    EXPECT_EQ(boost["score_boost"], PhotoScoring::Share(0.25f, first));
    EXPECT_EQ(end["photo_score"]["likes"], Played(end));
    EXPECT_GT(Played(end), Played(start));
}

TEST_F(PhotoRules, AStartWithoutItsEndKeepsThePhotoAndCountsWithoutSkills) {
    // The first photo never gets an end. The start of the second one settles it, so when the
    // second ends, the node lists both photos, the older first.
    const Json first = Send("POST", "photo_node/submit", Photo(true, "1"));
    Send("POST", "photo_node/submit", Photo(true, "2"));
    const Json end = End({}, "2");
    EXPECT_EQ(end["photo_node_submitted"]["node_photos"], Json(Json::Array{first["photoID"], end["photoID"]}));

    const Json feed = Send("GET", "photo_feed/all");
    ASSERT_EQ(feed["photo_list_received"].Size(), 2u);
    // Without an end no skills were named, so the score that is kept is the one the start's reply
    // gave.
    EXPECT_EQ(feed["photo_list_received"][0]["score"], first["photo_score"]["likes"]);
}

TEST_F(PhotoRules, AStartWithoutItsEndIsSettledEvenWhenOneOfItsCatsHasLeftSince) {
    const Json first = Send("POST", "photo_node/submit", Photo(true, "1"));
    // The replacement cat is added first, so that the next photo can show two cats after a
    // starting cat has gone.
    const int winston = Admin("debug_cat_custom", {{"cat_custom_id", "Winston"}})["cat_list_modified"][0]["id"].AsInt();
    Admin("debug_user_xp", {{"level", 5}, {"xp", 0}});
    ASSERT_EQ(Send("DELETE", "cats/" + std::to_string(CatId(0)))["cat_list_modified"][0]["deleted"], true);

    // The next photo settles the forgotten one, as it was taken, rather than being refused for good.
    Json::Object next = Photo(true, "2");
    // The cat is replaced in the list and in the record alike, as a photo whose two sides differ
    // is refused.
    next.Set("photo_cats", Json::Array{winston, CatId(1)});
    next.Set("photo_data", PhotoRecord({winston, CatId(1)}, {{1, 10011}, {2, 10021}, {6, 10061}}, "2"));
    const Json second = Send("POST", "photo_node/submit", next);
    ASSERT_TRUE(second["error"].IsNull()) << second.Dump();
    const Json feed = Send("GET", "photo_feed/all");
    ASSERT_EQ(feed["photo_list_received"].Size(), 2u);
    EXPECT_EQ(feed["photo_list_received"][0]["score"], first["photo_score"]["likes"]);
}

TEST_F(PhotoRules, EveryFirstChapterNodesTopGradeTakesTheBestOfTheClubAndStaysWithinItsRange) {
    // The club that a player has when a node opens: the starting cats and the new sanctuary's props, and the cats and
    // the furniture that the one-off rewards of the nodes before it gave.
    std::vector<int> clubProps;
    // Collects the prop that each furniture spot starts with. The list grows in gain as the nodes
    // pay out, so the order in which nodes are visited decides what a node can be furnished with.
    for (const Json& spot : m_login["balancing_data"]["furniture_spot"].Elements()) {
        clubProps.push_back(spot["starting_prop_id"].AsInt());
    }
    // Gives a node's one-off reward through the debug requests, without claiming it. Only cats and
    // furniture matter here, as they change what later photos can show.
    const auto gain = [&](const Json& reward) {
        if (const std::string cat = reward["reward_custom_cat_id"].StringOr(); !cat.empty()) {
            Admin("debug_cat_custom", {{"cat_custom_id", cat}});
        }
        for (const std::string_view piece : Strings::Split(reward["reward_items"].StringOr(), '-')) {
            // Pieces are split at '-', and the part before ':' is the id: "10012:1-10022:1" gives
            // 10012 and 10022. Without a colon the whole piece is the id. It has to be a number,
            // since the result is dereferenced unchecked.
            const int prop = *Strings::ParseInt(piece.substr(0, piece.find(':')));
            // A piece without a blueprint row is not furniture for this search and is skipped.
            if (!Row("blueprint", "prop_id", prop)) continue;
            Admin("debug_inventory", {{"items", Json::Object{{std::to_string(prop), 1}}}});
            clubProps.push_back(prop);
        }
    };
    const auto fits = [&](int prop, const Json& furnitureSpot) {
        const Json& item = *Row("item", "id", prop);
        // The item lists its types as numbers while the spot holds its type as text, so they are
        // compared as text.
        return std::ranges::any_of(item["types"].Elements(), [&](const Json& type) {
            return std::to_string(type.AsInt()) == furnitureSpot["itemtype_id"].AsString();
        });
    };
    // Sends a start and no end: its reply already has the score, and the next start settles the
    // photo before it. One energy is given back after each photo, or the many tries would soon run
    // out.
    const auto take = [&](std::string_view node, const std::vector<int>& cats,
                          const std::vector<std::pair<int, int>>& staging, const std::string& tag) {
        Json::Object arguments = Photo(true);
        arguments.Set("reference_id", std::string(node));
        Json::Array props;
        for (const auto& [spot, prop] : staging) props.push_back(prop);
        arguments.Set("photo_data", PhotoRecord(cats, staging, tag));
        arguments.Set("photo_cats", Json::Array(cats.begin(), cats.end()));
        arguments.Set("photo_items", std::move(props));
        const Json reply = Send("POST", "photo_node/submit", arguments);
        EXPECT_FALSE(reply.Contains("error")) << node << ": " << reply.Dump();
        Admin("debug_energy/update", {{"energy_increment", 1}});
        return reply["photo_score"];
    };

    // The third node is the tutorial's: the picked kitten and the first breed's kitten, which the settings describe,
    // stand beside the starting male. They leave again after it, so that the later nodes see the club alone.
    const auto breedTheFirstKitten = [&]() -> int {
        const std::string stall = "stalls/" + m_login["breeding_stall_list"][0]["id"].ToString();
        const Json started = Send(
            "PATCH", stall, {{"mother_id", CatId(1)}, {"father_id", CatId(0)}, {"breeding_modifiers", Json::Array()}});
        EXPECT_FALSE(started.Contains("error")) << started.Dump();
        const Json& litter = started["breeding_stall"];
        // The clock is moved as if it still stood at StartTime, so the litter is finished exactly
        // on time only if nothing has advanced it earlier in this test.
        m_server->AdvanceClock(litter["finish_time"].AsLong() - StartTime);
        const Json collected = Send("POST", stall + "/cats/" + litter["litter"][0]["id"].ToString(),
                                    {{"litter_id", 1}, {"litter_size", litter["litter_size"]}, {"name", "Tiger"}});
        EXPECT_FALSE(collected.Contains("error")) << collected.Dump();
        return litter["litter"][0]["id"].AsInt();
    };
    const auto pickAKitten = [&]() -> int {
        Admin("debug_cat_custom", {{"cat_custom_id", "KittenPebble"}});
        const Json state = Send("POST", "users/relogin");
        // The kitten just added is taken to be the one with the highest id among the cats of type
        // 1. The result is -1 if there is none.
        int newest = -1;
        for (const Json& cat : state["cat_list"].Elements()) {
            if (cat["cat_type_id"].AsInt() == 1) newest = std::max(newest, cat["id"].AsInt());
        }
        return newest;
    };

    int nodes = 0;
    std::vector<int> tutorialCats;
    for (const Json& sagaNode : m_login["balancing_data"]["saga_map_node"].Elements()) {
        // Only the first chapter's nodes are tried, in the order of the table. The count is
        // checked at the end, so a filter that matches nothing cannot make the test pass.
        if (sagaNode["arc_id"].AsInt() != 1) continue;
        ++nodes;
        const std::string id = sagaNode["id"].AsString();
        // A braced list is evaluated from left to right, so the picked kitten is found before the
        // bred one joins the club and could have the higher id. Index 0 is thus the picked kitten
        // and index 1 the bred one.
        if (id == "1_3") tutorialCats = {pickAKitten(), breedTheFirstKitten()};
        const Json& node = *Row("photo_node", "id", sagaNode["id"]);
        std::vector<int> cats;
        const Json state = Send("POST", "users/relogin");
        for (const Json& cat : state["cat_list"].Elements()) {
            // Takes the first three cats that qualify. Before the third node tutorialCats is empty
            // and excludes nobody; afterwards it keeps both kittens out.
            if (cat["cat_type_id"].AsInt() == 1 && !cat["deleted"].AsBool() && cats.size() < 3 &&
                std::ranges::find(tutorialCats, cat["id"].AsInt()) == tutorialCats.end())
                cats.push_back(cat["id"].AsInt());
        }
        if (id == "1_3") cats = {tutorialCats[1], CatId(0), tutorialCats[0]};
        // Every way to furnish the spot's furniture spots from the club, one prop a spot.
        using Staging = std::vector<std::pair<int, int>>;
        // Starts with one empty staging, not with none, because each spot multiplies what is
        // there. Two spots with two and three fitting props give 1, then 2, then 6 stagings. A
        // spot that no prop fits leaves none.
        std::vector<Staging> stagings{{}};
        const Json& photoSpot = *Row("photo_spot", "id", sagaNode["photospot_id"]);
        for (const Json& slot : photoSpot["furniture_spot_ids"].Elements()) {
            const Json& furnitureSpot = *Row("furniture_spot", "customization_slot_id", slot);
            std::vector<Staging> more;
            for (const Staging& staging : stagings) {
                for (const int prop : clubProps) {
                    if (!fits(prop, furnitureSpot)) continue;
                    more.push_back(staging);
                    more.back().emplace_back(slot.AsInt(), prop);
                }
            }
            stagings = std::move(more);
        }
        int best = -1;
        Staging bestStaging;
        for (const Staging& staging : stagings) {
            const int likes = take(id, cats, staging, "try")["likes"].AsInt();
            // Starting from -1, even a photo with no likes is taken as the best so far. On a tie
            // the earlier staging stays.
            if (likes > best) std::tie(best, bestStaging) = std::tuple(likes, staging);
        }
        // The likes' random spread is small, so a few photos show its whole range.
        for (int photo = 0; photo < 3; ++photo) {
            const Json score = take(id, cats, bestStaging, std::to_string(photo));
            // Grade 0 is the top, so the best staging has to reach it each time, while the next
            // check keeps the likes from passing the end of the node's range.
            EXPECT_EQ(score["grade"], 0) << id << " " << score.Dump() << " of " << PhotoRecord(cats, bestStaging);
            EXPECT_LE(score["likes"].AsInt(), node["max_score"].AsInt()) << id << ": the grade bar has room";
        }
        if (id == Node) {
            // Greater than 0 also rules out -1: one cat alone still passes the node, but with a
            // lesser grade.
            EXPECT_GT(take(id, {CatId(0)}, bestStaging, "one")["grade"].AsInt(), 0)
                << "one cat alone does not take the first node's top grade";
        }
        // Comes after the photos, so that a node is judged with the club as it was before its own
        // reward. Marking it as passed with the top grade opens the way to the next node.
        Admin("debug_saga_node", {{"node_id", id}, {"grade", 0}});
        gain(*Row("reward", "reward_id", node["oneoff_reward"]));
    }
    EXPECT_EQ(nodes, 10);
}

TEST_F(PhotoRules, APhotoThatCannotBeTakenIsRefusedAndChargesNothing) {
    // Taking away exactly the current amount leaves 0, whatever the player started with.
    Admin("debug_energy/update", {{"energy_increment", -PhotoEnergy()}});
    EXPECT_EQ(Send("POST", "photo_node/submit", Photo(true))["error"], 12001);
    // The refusals below need energy to spare, or they could fail for lack of it. The same 5 is
    // expected again after them.
    Admin("debug_energy/update", {{"energy_increment", 5}});

    // Takes the photo by value and changes one field of an otherwise valid start, so the error can
    // only come from that field.
    const auto refused = [&](Json::Object arguments, std::string_view key, Json value) {
        arguments.Set(std::string(key), std::move(value));
        return Send("POST", "photo_node/submit", arguments)["error"];
    };
    EXPECT_EQ(refused(Photo(true), "reference_id", "no_such_node"), 13004);
    EXPECT_EQ(refused(Photo(true), "reference_id", "1_2"), 13005) << "a node that is still locked";
    // No cat, the same cat twice and an unknown cat share one code. A bad prop gets another, even
    // when the cats are right.
    EXPECT_EQ(refused(Photo(true), "photo_cats", Json::Array{}), 12002);
    EXPECT_EQ(refused(Photo(true), "photo_cats", Json::Array{CatId(0), CatId(0)}), 12002);
    EXPECT_EQ(refused(Photo(true), "photo_cats", Json::Array{CatId(0), 99999}), 12002);
    EXPECT_EQ(refused(Photo(true), "photo_items", Json::Array{10012}), 12000);
    EXPECT_EQ(refused(Photo(true), "photo_data", std::string(300'000, 'x')), 1003);
    // Only the form of record that the game writes: an older one would be cut by an older rule and kept out of the
    // feed.
    for (const int version : {4, 6, -1, 2'147'483'647}) {
        EXPECT_EQ(refused(Photo(true), "data_version", version), 1003) << version;
    }
    EXPECT_EQ(End()["error"], 13004) << "an end without its start";
    EXPECT_EQ(PhotoEnergy(), 5);
    EXPECT_EQ(Send("GET", "photo_feed/all")["photo_list_received"].Size(), 0u);

    // A photo without a task that names a node, still locked, is no start of that node's photo: it costs no energy.
    Json::Object free = Photo(false);
    free.Set("reference_id", "1_2");
    free.Set("data_version", 4);
    EXPECT_EQ(Send("POST", "photo/submit", free)["error"], 1003);
    free.Set("data_version", 5);
    ASSERT_FALSE(Send("POST", "photo/submit", free).Contains("error"));
    // The accepted photo has the same record and names the same node, and yet it must not serve as
    // the start that this end lacks.
    EXPECT_EQ(refused(Photo(false), "reference_id", "1_2"), 13004) << "an end of a photo that no start took";
    EXPECT_EQ(Send("POST", "users/relogin")["saga_node_list"].Size(), 0u);
}

TEST_F(PhotoRules, ANodePhotoMayTakeTheLastOfThePhotoEnergyButNoMore) {
    const int cost = m_login["balancing_settings"]["photo_submit_energy_cost"].AsInt();
    // Brings the energy to one below the cost, whatever it was: with a cost of 1 and 5 in hand,
    // the change is -5 and 0 remain. One more is then exactly enough.
    Admin("debug_energy/update", {{"energy_increment", cost - 1 - PhotoEnergy()}});
    EXPECT_EQ(Send("POST", "photo_node/submit", Photo(true))["error"], 12001);
    Admin("debug_energy/update", {{"energy_increment", 1}});
    const Json taken = Send("POST", "photo_node/submit", Photo(true));
    EXPECT_FALSE(taken.Contains("error")) << taken.Dump();
    EXPECT_EQ(PhotoEnergy(), 0);
}

// A node's photo is scored by the cats and props it names beside its record, so they must be what the record shows, and
// the props what one photo spot holds: more of the player's props, or cats left out of the frame, would win more.
TEST_F(PhotoRules, ANodePhotoScoresOnlyTheCatsAndThePropsOfOneSpotThatItsRecordShows) {
    // Pairs of furniture spot and prop, all at the sofa, used as the record in the cases that are
    // wrong in another way.
    const std::vector<std::pair<int, int>> sofa{{1, 10011}, {2, 10021}, {6, 10061}};
    struct Case {
        const char* what;
        Json::Array cats, props;
        std::string record;
        int error;
    };
    // Each case breaks one rule. In the second, list and record agree, so only the mix of rooms
    // can be the reason; the third and fourth show that the cats have to match in both directions.
    const Case cases[] = {
        {"props that the record leaves out",
         {CatId(0), CatId(1)},
         {10011, 10021, 10061, 10051},
         PhotoRecord({CatId(0), CatId(1)}, sofa),
         12000},
        {"props of both rooms",
         {CatId(0), CatId(1)},
         {10011, 10021, 10071},
         PhotoRecord({CatId(0), CatId(1)}, {{1, 10011}, {2, 10021}, {7, 10071}}),
         12000},
        {"a cat that the record leaves out", {CatId(0), CatId(1)}, {10011}, PhotoRecord({CatId(0)}, sofa), 12002},
        {"one cat of the two that it shows", {CatId(0)}, {10011}, PhotoRecord({CatId(0), CatId(1)}, sofa), 12002},
        {"a record that shows nothing", {CatId(0)}, {}, "[]", 12002},
    };
    const int energy = PhotoEnergy();
    for (const Case& test : cases) {
        Json::Object forged = Photo(true);
        forged.Set("photo_cats", test.cats);
        forged.Set("photo_items", test.props);
        forged.Set("photo_data", test.record);
        EXPECT_EQ(Send("POST", "photo_node/submit", forged)["error"], test.error) << test.what;
    }
    EXPECT_EQ(PhotoEnergy(), energy) << "a refused photo costs nothing";

    Json::Object honest = Photo(true);
    // Props may be fewer than the record shows, here without 10021, while the cats have to match
    // exactly. Naming fewer props cannot win more.
    honest.Set("photo_items", Json::Array{10011, 10061});
    const Json taken = Send("POST", "photo_node/submit", honest);
    EXPECT_FALSE(taken.Contains("error")) << "some of the props that the record shows at the spot: " << taken.Dump();
}

/// The same, on a player's server.
class PlayersPhotoRules : public PhotoRules {
protected:
    // Turns the debug tools off, so tests on this fixture cannot use Admin and are held to the
    // stricter rule about spots.
    PlayersPhotoRules() : PhotoRules(false) {}
};

// The studio takes a node's photo at the node's own spot, the sofa for the first, so props that stand at another spot
// are refused: they could score tags that the node's spot has no props for. A QA run may move the studio within the
// room.
TEST_F(PlayersPhotoRules, ANodePhotoScoresOnlyThePropsOfTheNodesOwnSpot) {
    // Builds the list and the record from the same pairs, so that they always agree and a refusal
    // can only be about where the props stand.
    const auto at = [this](std::vector<std::pair<int, int>> staged) {
        Json::Object photo = Photo(true);
        Json::Array props;
        for (const auto& [spot, prop] : staged) props.push_back(prop);
        photo.Set("photo_items", std::move(props));
        photo.Set("photo_data", PhotoRecord({CatId(0), CatId(1)}, staged));
        return photo;
    };
    const int energy = PhotoEnergy();
    EXPECT_EQ(Send("POST", "photo_node/submit", at({{4, 10041}, {2, 10021}}))["error"], 12000) << "the window's";
    EXPECT_EQ(Send("POST", "photo_node/submit", at({{3, 10031}}))["error"], 12000) << "the cat tree's";
    EXPECT_EQ(PhotoEnergy(), energy) << "a refused photo costs nothing";
    // Uses the sofa's spots 1 and 5, to show that the refusals above do not come from the way the
    // photo is built.
    const Json taken = Send("POST", "photo_node/submit", at({{1, 10011}, {5, 10051}}));
    EXPECT_FALSE(taken.Contains("error")) << "the sofa's: " << taken.Dump();
}

TEST_F(PhotoRules, AQARunMayTakeANodesPhotoAtAnotherSpotOfItsRoom) {
    Json::Object photo = Photo(true);
    // A prop of the window, which a player's server refuses for this node. The fixture's default
    // of debug tools is what lets it pass here.
    photo.Set("photo_items", Json::Array{10041});
    photo.Set("photo_data", PhotoRecord({CatId(0), CatId(1)}, {{4, 10041}}));
    const Json taken = Send("POST", "photo_node/submit", photo);
    EXPECT_FALSE(taken.Contains("error")) << taken.Dump();
}

TEST_F(PhotoRules, APhotoWithoutATaskIsKeptAndOnlyItsOwnerArchivesIt) {
    const Json submitted =
        Send("POST", "photo/submit",
             {{"photo_data", "{}"}, {"compressed", false}, {"data_version", 5}, {"reference_id", ""}});
    const Json id = submitted["photoID"];
    EXPECT_EQ(submitted["user_photo"]["archived"], false);

    // The flag is sent as the text "True" here and as a JSON false further down; the reply gives a
    // boolean.
    EXPECT_EQ(Send("PATCH", "photo/archive", {{"photo_id", id}, {"photo_archived", "True"}})["user_photo"]["archived"],
              true);
    EXPECT_EQ(Send("GET", "photo_feed/all")["photo_list_received"][0]["archived"], true);

    // The session is kept aside because signing up switches the client to another player. Putting
    // it back lets the last check see the owner's photo, still archived after the other player's
    // attempt.
    const auto myself = m_client.session;
    m_client.SignUp();
    LogIn();
    EXPECT_EQ(Send("PATCH", "photo/archive", {{"photo_id", id}, {"photo_archived", false}})["error"], 1003);
    EXPECT_EQ(Send("GET", "photo_feed/all")["photo_list_received"].Size(), 0u);
    m_client.session = myself;
    EXPECT_EQ(Send("GET", "photo_feed/all")["photo_list_received"][0]["archived"], true);
}

// A real record is some 2 KB. One player's photos must not make a reply that holds up everyone else's requests.
TEST_F(PhotoRules, ARecordAndWhatAPlayerKeepsAndWhatTheFeedCarriesAreBounded) {
    const auto submit = [this](std::size_t bytes) {
        // The fixed text around the padding is 17 characters, so the record is exactly as long as
        // asked: 100 bytes hold 83 of padding. A size under 17 would wrap around, as it is
        // unsigned.
        const std::string record = R"({"c":[],"pad":")" + std::string(bytes - 17, 'x') + R"("})";
        return Send("POST", "photo/submit",
                    {{"photo_data", record}, {"compressed", false}, {"data_version", 5}, {"reference_id", ""}});
    };
    EXPECT_EQ(submit(16 * 1024 + 1)["error"], 1003) << "more than the studio makes";

    // Records of the largest size kept, more of them than one reply of the feed carries, and then small ones.
    std::vector<int> ids;
    // Seventy records of 16,384 bytes make 1,146,880, more than the 1,048,576 that the feed may
    // carry. The 130 small ones bring the number kept to its limit of 200, so the next photo is
    // refused.
    for (int photo = 0; photo < 200; ++photo) {
        const Json reply = submit(photo < 70 ? 16 * 1024 : 100);
        ASSERT_TRUE(reply.Contains("photoID")) << photo << ": " << reply.Dump();
        ids.push_back(reply["photoID"].AsInt());
    }
    EXPECT_EQ(submit(100)["error"], 1003) << "a photo without a task beyond those kept";

    const Json reply = Send("GET", "photo_feed/all");
    const Json::Array& feed = reply["photo_list_received"].Elements();
    std::size_t bytes = 0;
    for (const Json& photo : feed) bytes += photo["photo_data"].AsString().size();
    EXPECT_LE(bytes, 1024u * 1024u);
    // The feed has to be filled as well as bounded: less room than one largest record may stay
    // unused. Counted from the newest, the small ones take 13,000 bytes and 63 large ones fit
    // beside them, for 1,045,192; a 64th would not.
    EXPECT_GT(bytes, 1024u * 1024u - 16 * 1024);
    ASSERT_FALSE(feed.empty());
    EXPECT_EQ(feed.back()["id"], ids.back()) << "the newest last";
    EXPECT_GT(feed.front()["id"].AsInt(), ids.front()) << "the oldest left out";
    EXPECT_TRUE(std::ranges::is_sorted(feed, {}, [](const Json& photo) { return photo["id"].AsInt(); }));
}

TEST_F(PhotoRules, APhotoWithoutATaskIsScoredByTheTagsOfThePlayersOwnCatsInItAndNotGraded) {
    // The seed is set before the restart so that the new server runs with it, which makes the
    // random spread of the likes the same on each run. The ids of the first login are still used
    // afterwards.
    m_options.seed = 7;
    RestartServer();
    const auto submit = [&](const std::string& data) {
        return Send("POST", "photo/submit",
                    {{"photo_data", data}, {"compressed", false}, {"data_version", 5}, {"reference_id", ""}});
    };
    // Writes a record with nothing but its cats, so the likes can come from no prop.
    const auto cats = [](std::initializer_list<int> ids) {
        Json::Array list;
        for (const int id : ids) list.push_back(Json::Object{{"c", id}});
        return Json(Json::Object{{"c", std::move(list)}}).Dump();
    };
    const Json one = submit(cats({CatId(0)}));
    const int likes = one["photo_score"]["likes"].AsInt();
    EXPECT_GT(likes, 0);
    EXPECT_EQ(one["photo_score"]["grade"], -1);
    EXPECT_EQ(one["user_photo"]["score"], likes);
    EXPECT_EQ(one["user_photo"]["grade"], -1);
    EXPECT_FALSE(one.Contains("received_reward")) << "a photo without a task pays nothing";

    // A second cat adds its own tags, beyond any spread of the first cat's.
    const double spread = 1 + m_login["balancing_settings"]["max_rand_percentage_likes"].AsFloat() / 100;
    EXPECT_GT(submit(cats({CatId(0), CatId(1)}))["photo_score"]["likes"].AsInt(), likes * spread + 1);

    // A record that shows no cat, or is none, brings nothing; the photo is kept all the same.
    for (const std::string& data : {std::string("{}"), std::string("not a record")}) {
        const Json none = submit(data);
        EXPECT_EQ(none["photo_score"]["likes"], 0) << data;
        EXPECT_GE(none["photoID"].AsInt(), 0) << data;
    }
    // One that shows a cat that is not the player's, or the same cat twice, is refused.
    EXPECT_EQ(submit(cats({CatId(0) + 1000}))["error"], 12002);
    EXPECT_EQ(submit(cats({CatId(0), CatId(0)}))["error"], 12002);
}

TEST_F(PhotoRules, ASharedPhotoCountsForTheMissions) {
    // The flag is sent as text, like the one for archiving, and the request has to be accepted in
    // that form.
    EXPECT_FALSE(Send("POST", "missions/progress", {{"share_photo", "True"}}).Contains("error"));
}

}  // namespace
