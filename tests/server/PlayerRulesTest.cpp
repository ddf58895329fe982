/*
 * Plays a new player's requests against a test server and checks balances, error codes and what
 * stays unchanged after a refusal. The fixture logs in before each test body and keeps that first
 * reply, from which the tests take starting balances, price tables and the paths of the first
 * cats. Admin operations then set the balances, items or levels that a rule needs, and Send makes
 * the request under test. Many expected sums are computed from the server's own tables, so they
 * follow a change of prices. Rules that depend on time are reached by moving the server's clock.
 */
#include "server/ServerTest.h"

namespace {

constexpr int TealSofa = 10011, CornerSofa = 10012, LilacRug = 10021, Catnip = 2021;
// Added to a prop's item ID, this gives the ID of its blueprint: 10012 + 10000 = 20012.
constexpr int Blueprint = 10000;

/// A new player, with the server's admin operations to set the scene.
class PlayerRules : public ServerTest {
protected:
    // The base class is constructed before m_login, so its part of the fixture is ready when LogIn
    // runs.
    PlayerRules() : ServerTest(true), m_login(LogIn()) {}

    void Give(int itemId, int quantity) {
        Admin("debug_inventory", {{"items", Json::Object{{std::to_string(itemId), quantity}}}});
    }

    // Returns the path of the new cat, taken from the first entry the reply lists as modified,
    // ready to be passed to Send.
    std::string AddCat(std::string_view customCatId) {
        return PathOf(Admin("debug_cat_custom", {{"cat_custom_id", customCatId}})["cat_list_modified"][0]);
    }

    // Requests address a cat by this path. Where a bare ID is needed, a test cuts off the five
    // characters of "cats/".
    static std::string PathOf(const Json& cat) { return "cats/" + cat["id"].ToString(); }

    // Finds the first entry whose key has the given value, or gives a null Json when there is
    // none. The entry is returned by value, so it may come from a reply that is only a temporary.
    static Json With(const Json& list, std::string_view key, const Json& value) {
        const auto found = std::ranges::find(list.Elements(), value, [&](const Json& entry) { return entry[key]; });
        return found == list.Elements().end() ? Json() : *found;
    }

    // Looks only at the items the reply reports as changed. An item the reply leaves out gives
    // null, so a check for quantity 0 also proves that the item was reported.
    static Json Updated(const Json& reply, int itemId) {
        return With(reply["inventory_updated"]["items"], "item_id", itemId);
    }

    static Json PhotoEnergy(const Json& reply) { return With(reply["user_energy"], "energy_type_id", "Photo"); }

    // Expected prices come from the tables of the first login, so a test states the rule and not
    // the current numbers.
    Json Row(std::string_view table, std::string_view key, const Json& value) const {
        return With(m_login["balancing_data"][table], key, value);
    }

    // The value at the first login. A later RestartWithSettings does not change what this returns.
    int Setting(std::string_view key) const { return m_login["balancing_settings"][key].AsInt(); }
    // Hugo and Bella are the first two cats of the first login. The paths come from m_login, so
    // they still name the first player's cats after another player has signed up or the cat has
    // been given away.
    std::string Hugo() const { return PathOf(m_login["cat_list"][0]); }
    std::string Bella() const { return PathOf(m_login["cat_list"][1]); }

    /// Everything the player has, but for the visitors, who come by chance.
    Json Possessions() {
        Json state = Send("POST", "users/relogin");
        // Visitors appear both in their own list and, with a type other than 1, in the cat list.
        // Both traces have to go, or two snapshots of an unchanged player could differ.
        state.AsObject().Remove("user_cat_guest_list");
        std::erase_if(state["cat_list"].AsArray(), [](const Json& cat) { return cat["cat_type_id"] != 1; });
        return state;
    }

    // A snapshot that later requests do not update. Tests use it for starting values and tables,
    // and ask the server again for the present state.
    const Json m_login;
};

TEST_F(PlayerRules, ANewPlayerHasTwoCatsFurnishedRoomsAndTheTutorialsVisitor) {
    const Json& cats = m_login["cat_list"];
    EXPECT_EQ(cats[0]["name"], "Hugo");
    // The genes are JSON text inside a string, so they need a second parse before a single gene
    // can be read.
    EXPECT_EQ(Json::Parse(cats[0]["genes"].AsString())["secondary_colour"], 402);
    EXPECT_EQ(cats[1]["sex"], "female");
    EXPECT_EQ(m_login["wallet"]["soft_currency"], Setting("starting_wallet_coins"));
    EXPECT_EQ(m_login["sanctuary"]["spaces"].Size(), 12u);
    EXPECT_EQ(With(m_login["inventory"]["items"], "item_id", TealSofa)["item_level"], 1);
    EXPECT_EQ(m_login["user_cat_guest_list"][0]["cat_guest_id"], "FireDChocStripeShortH_LG");

    // The snapshot taken before the restart must equal the one after it, so whatever the player
    // owns has to outlast the server process.
    const Json before = Possessions();
    RestartServer();
    LogIn();
    EXPECT_EQ(Possessions(), before);
}

// Another player sees a photo owner's name and picture; balances and cats only for the player's own account, or that
// of a save in the cloud, whose login token the request carries.
TEST_F(PlayerRules, AProfileShowsItsBalancesAndCatsOnlyToItsOwnAccount) {
    OutsideClient other(m_server->ConnectionFile());
    other.SignUp();
    const Json othersLogin = other.Game("GET", "app/v1/users/login", {{"ignore_version", -1}});
    // Asks as the fixture's player about any user ID. The arguments are taken by value because the
    // ID is added to them for each request.
    const auto identify = [this](int userId, Json::Object arguments = {}) {
        arguments.Set("solvane_id", userId);
        return Send("GET", "users/identifier", arguments)["identifier"];
    };
    const Json own = identify(m_client.userId);
    EXPECT_EQ(own["sc"], m_login["wallet"]["soft_currency"]);
    EXPECT_EQ(own["pc"], m_login["wallet"]["premium_currency"]);
    EXPECT_FALSE(own["users_cats"].Elements().empty());

    // The whole public view. Comparing entire objects also proves that no balance or cat list
    // comes along as an extra key.
    const Json shown = Json::Object{{"socialprofilename", othersLogin["user"]["social_profile_name"]},
                                    {"profileimage", othersLogin["user"]["social_profile_icon_index"]}};
    EXPECT_EQ(identify(other.userId), shown);
    // The token has to belong to the account asked about. The asker's own token and a made-up one
    // change nothing, and neither causes an error.
    EXPECT_EQ(identify(other.userId, {{"token", m_client.token}}), shown) << "the token of another account";
    EXPECT_EQ(identify(other.userId, {{"token", "0123"}}), shown);
    const Json cloud = identify(other.userId, {{"token", other.token}});
    EXPECT_EQ(cloud["sc"], othersLogin["wallet"]["soft_currency"]) << cloud.Dump();
    // Both accounts are new and start with the same number of cats, so the sizes can be compared.
    EXPECT_EQ(cloud["users_cats"].Size(), own["users_cats"].Size());
    // The ID after that of the newest account belongs to nobody, which is an error and not an
    // empty profile.
    EXPECT_EQ(Send("GET", "users/identifier", {{"solvane_id", other.userId + 1}})["error"], 2000);
}

TEST_F(PlayerRules, TheTablesAreSentOnlyToAClientThatLacksThem) {
    EXPECT_EQ(m_login["balancing_data"].Size(), 59u);
    const Json version = m_login["balancing_version"];
    // With the current version the reply must be exactly the version, with no tables beside it.
    EXPECT_EQ(Send("GET", "balancing", {{"ignore_version", version}}),
              Json(Json::Object{{"balancing_version", version}}));
    // Another version number, here 7, brings the full tables, the same as at login.
    EXPECT_EQ(Send("GET", "balancing", {{"ignore_version", 7}})["balancing_data"], m_login["balancing_data"]);
}

TEST_F(PlayerRules, ARefusedRequestChangesNothing) {
    const std::string mine = Bella();
    const std::string visitor = "cats/" + m_login["user_cat_guest_list"][0]["cat_id"].ToString();
    // SignUp replaces the client's session. The first player's session is kept here and put back
    // before the admin operations, so that those act on the first player and the second serves
    // only to own the cat in "theirs".
    const auto myself = m_client.session;
    m_client.SignUp();
    const std::string theirs = PathOf(LogIn()["cat_list"][0]);
    m_client.session = myself;

    // Without coins and gems, requests that are otherwise in order fail on their price: 3000 where
    // coins are short, 3001 where gems are.
    Admin("debug_wallet", {{"Soft", 0}, {"Premium", 0}, {"CatXP", 1000}});
    // A refill is priced by the energy that is missing, so one unit has to be gone before it can
    // fail for lack of gems.
    Admin("debug_energy/update", {{"energy_increment", -1}});
    // Two blueprints are what a build uses up, so building the corner sofa gets as far as its
    // price in coins. The next prop gets a single blueprint and is refused with 10005 instead.
    Give(CornerSofa + Blueprint, 2);
    Give(CornerSofa + Blueprint + 1, 1);
    // Each row holds method, path, arguments and the expected error code. The codes also show
    // which check comes first: a million tickets give 1003 although the player has no gems either,
    // so the count is judged before the balance. Bella is at level 1, so a target of 1 is no step
    // up and gives 8101, while 15 gives 8100.
    const std::tuple<std::string, std::string, Json::Object, int> requests[] = {
        {"PATCH", theirs, {{"name", "Mine now"}}, 4001},
        {"DELETE", theirs, {}, 4001},
        {"PATCH", mine, {{"name", " "}}, 1003},
        {"PATCH", mine, {{"level_up_target_level", 2}}, 3000},
        {"PATCH", mine, {{"level_up_target_level", 1}}, 8101},
        {"PATCH", mine, {{"level_up_target_level", 15}}, 8100},
        {"PATCH", mine, {{"check_kitten", true}}, 16000},
        {"PATCH", mine + "/reveal_hidden_genes", {}, 3001},
        {"PATCH", visitor + "/reveal_hidden_genes", {}, 4001},
        {"DELETE", mine, {}, 4007},
        {"PATCH", "guest_cats/all/release", {}, 3001},
        {"DELETE", "inventory/2021", {{"quantity", -3}}, 7003},
        {"DELETE", "inventory/2021", {{"quantity", 2}}, 7001},
        {"DELETE", "inventory/10011", {{"quantity", 1}}, 7001},
        {"DELETE", "inventory/10012", {{"quantity", 1}}, 7002},
        {"PATCH", "inventory/2021", {{"level_up_target_level", 2}}, 7017},
        {"PATCH", "inventory/10011", {{"level_up_target_level", 9}}, 7016},
        {"POST", "sanctuary/prop/build", {{"blueprint_id", 20012}}, 3000},
        {"POST", "sanctuary/prop/build", {{"blueprint_id", 20013}}, 10005},
        {"POST", "sanctuary/prop/build", {{"blueprint_id", 20011}}, 10002},
        {"POST", "sanctuary/prop/nuf_build", {{"prop_id", 10014}}, 10002},
        {"POST", "sanctuary/prop_space/1", {{"prop_id", CornerSofa}}, 7014},
        {"POST", "sanctuary/prop_space/1", {{"prop_id", LilacRug}}, 7012},
        {"POST", "energy", {{"energy_type", "Photo"}, {"purchase_amount", -1}}, 3001},
        {"POST", "buy_missing_costs", {{"sc", 1}}, 3001},
        {"POST", "buy_missing_costs/breeding_currency", {{"count", 1'000'000}}, 1003},
        {"PATCH", "users", {{"population_upgrade", "True"}}, 3504},
        {"POST", "room/enter", {{"room_id", 3}}, 14000},
        {"PATCH",
         "users",
         {{"update_social_profile_details", true}, {"social_profile_name", "Club"}, {"social_profile_icon_index", 8}},
         1003},
        {"PATCH",
         "users",
         {{"update_social_profile_details", true},
          {"social_profile_name", "Club"},
          {"social_profile_icon_index", 2'147'483'647}},
         1003},
    };
    // Taken after the scene is set and compared once after all the requests, so a refused request
    // that still took or changed something is caught even if its error code was right.
    const Json before = Possessions();
    for (const auto& [method, path, arguments, error] : requests) {
        EXPECT_EQ(Send(method, path, arguments)["error"], error) << path << Json(arguments).Dump();
    }
    EXPECT_EQ(Possessions(), before);
}

// What one player may claim, another cannot, even by its id; and a gift is paid once.
TEST_F(PlayerRules, AClaimOnAnotherPlayersThingIsRefusedAndAGiftIsPaidOnce) {
    // Gives the path for claiming the first message of a type. The tests below use type 2 as a
    // gift and type 4 as a notice without contents.
    const auto withType = [](const Json& messages, int type) {
        const auto found =
            std::ranges::find(messages.Elements(), type, [](const Json& m) { return m["type"].AsInt(); });
        return "inbox/" + (*found)["id"].ToString();
    };
    const Json inbox = Send("GET", "inbox/login")["inbox_messages"];
    const std::string gift = withType(inbox, 2), notice = withType(inbox, 4);
    const std::string objective = Send("GET", "missions/refresh")["missions"]["objectives_full"][0]["id"].ToString();
    // The objective is completed first, so that the other player's refusal is about whose it is
    // and not about unfinished work.
    Admin("missions/complete_objective", {{"objective_id", std::stoi(objective)}});
    const std::string stall = "stalls/" + m_login["breeding_stall_list"][0]["id"].ToString();

    const auto myself = m_client.session;
    m_client.SignUp();
    LogIn();
    Send("GET", "inbox/login");
    // All four name things of the first player while the second is logged in. The cats' paths come
    // from m_login and are not affected by the new session; substr(5) leaves their bare IDs.
    const std::tuple<std::string, std::string, Json::Object, int> claims[] = {
        {"PATCH", gift, {}, 6002},
        {"POST", "missions/collect", {{"objective_id", std::stoi(objective)}}, 17003},
        {"PATCH", stall, {{"skip_timer", 0}}, 1003},
        {"GET", "breeding_pair", {{"mother_id", Bella().substr(5)}, {"father_id", Hugo().substr(5)}}, 4001},
    };
    for (const auto& [method, path, arguments, error] : claims) {
        EXPECT_EQ(Send(method, path, arguments)["error"], error) << path;
    }
    m_client.session = myself;
    // Read after the other player's attempts and as the owner again, so the 500 coins below are
    // the gift alone.
    const std::int64_t coins = Send("GET", "wallet")["wallet"]["soft_currency"].AsLong();
    // The refused claim by the other player must not have used up the gift, and the same goes for
    // the objective at the end.
    EXPECT_EQ(Send("PATCH", gift)["wallet"]["soft_currency"], coins + 500);
    EXPECT_EQ(Send("PATCH", gift)["error"], 6000) << "a second time";
    EXPECT_EQ(Send("PATCH", notice)["error"], 6003) << "a notice holds nothing";
    EXPECT_FALSE(Send("POST", "missions/collect", {{"objective_id", std::stoi(objective)}}).Contains("error"));
}

TEST_F(PlayerRules, AShortfallHalfWayReportsTheBalancesFromBefore) {
    Admin("debug_wallet", {{"Soft", 1}, {"CatXP", 1000}});
    // Level 3 is two steps away, and one coin does not pay for them. The error reply carries a
    // wallet too, which must show the full 1000 experience and no part payment.
    const Json reply = Send("PATCH", Hugo(), {{"level_up_target_level", 3}});
    EXPECT_EQ(reply["error"], 3000);
    EXPECT_EQ(reply["wallet"]["cat_xp_currency"], 1000);
}

TEST_F(PlayerRules, EnergyRechargesByWholePeriodsAndRefillsForWhatIsMissing) {
    const Json photo = Row("energy_def", "energy_type", "Photo");
    const int capacity = photo["max"].AsInt(), period = photo["charge_time_secs_short"].AsInt();
    // Time that passes while the energy is full earns nothing: the charge starts only when the
    // energy is taken, at StartTime + period - 1.
    m_server->AdvanceClock(period - 1);
    Admin("debug_energy/update", {{"energy_increment", -5}});

    m_server->AdvanceClock(2 * period + 30);
    const Json recharged = PhotoEnergy(Send("POST", "energy", {{"update_all_energy", true}}));
    // Two whole periods restore two of the five units taken, which leaves three missing. The odd
    // 30 seconds give nothing yet.
    EXPECT_EQ(recharged["amount"], capacity - 3);
    // The start moves on by the two periods used, from StartTime + period - 1, and not to the
    // present time. The 30 seconds therefore still count towards the next unit.
    EXPECT_EQ(recharged["charge_start_time"], StartTime + 3 * period - 1);

    // An amount of -1 fills the energy up. Only the three missing units are charged, at the full
    // price each.
    const Json refilled = Send("POST", "energy", {{"energy_type", "Photo"}, {"purchase_amount", -1}});
    EXPECT_EQ(PhotoEnergy(refilled)["amount"], capacity);
    EXPECT_EQ(refilled["wallet"]["premium_currency"],
              Setting("starting_wallet_gems") - 3 * photo["pc_cost_per_energy"].AsInt());
}

TEST_F(PlayerRules, SellingPaysForEachAndReportsAUsedUpItem) {
    Give(Catnip, 3);
    const Json reply = Send("DELETE", "inventory/2021", {{"quantity", 3}});
    // The item must still be listed, with quantity 0, for the client to learn that it is gone.
    EXPECT_EQ(Updated(reply, Catnip)["quantity"], 0);
    EXPECT_EQ(reply["wallet"]["soft_currency"],
              Setting("starting_wallet_coins") + 3 * Row("item", "id", Catnip)["sell_sc"].AsInt());
}

TEST_F(PlayerRules, APropIsBuiltLevelledAndPlacedForItsPrices) {
    Admin("debug_wallet", {{"Soft", 1000}});
    Admin("debug_user_xp", {{"level", 3}, {"xp", 0}});
    Give(CornerSofa + Blueprint, 5);

    const Json built = Send("POST", "sanctuary/prop/build", {{"blueprint_id", CornerSofa + Blueprint}});
    EXPECT_EQ(Updated(built, CornerSofa)["item_level"], 1);
    // The build takes two of the five blueprints and 100 of the 1000 coins.
    EXPECT_EQ(Updated(built, CornerSofa + Blueprint)["quantity"], 3);
    EXPECT_EQ(built["wallet"]["soft_currency"], 900);

    const Json levelled = Send("PATCH", "inventory/10012", {{"level_up_target_level", 3}});
    EXPECT_EQ(Updated(levelled, CornerSofa)["item_level"], 3);
    // Going from level 1 to 3 takes two more blueprints. Both steps are paid in the one request,
    // 40 and 100 coins, which leaves 760.
    EXPECT_EQ(Updated(levelled, CornerSofa + Blueprint)["quantity"], 1);
    EXPECT_EQ(levelled["wallet"]["soft_currency"], 900 - 40 - 100);

    const Json spaces = Send("POST", "sanctuary/prop_space/1", {{"prop_id", CornerSofa}})["sanctuary"]["spaces"];
    EXPECT_EQ(With(spaces, "space_id", 1)["prop_id"], CornerSofa);
    EXPECT_EQ(spaces.Size(), 12u);
    // The corner sofa has taken the teal sofa's place, so the teal one can be sold now. The same
    // sale is refused with 7001 in ARefusedRequestChangesNothing, where nothing has replaced it.
    EXPECT_FALSE(Send("DELETE", "inventory/10011", {{"quantity", 1}}).Contains("error"));
    EXPECT_EQ(Updated(Send("POST", "sanctuary/prop/nuf_build", {{"prop_id", TealSofa}}), TealSofa)["quantity"], 0);
}

TEST_F(PlayerRules, AnEmptiedSpotStaysEmptyUntilAPropIsPlacedThere) {
    // A prop ID of -1 clears the space. The space stays in the list with -1 as its prop, so the
    // count remains 12.
    const Json emptied = Send("POST", "sanctuary/prop_space/1", {{"prop_id", -1}})["sanctuary"]["spaces"];
    EXPECT_EQ(With(emptied, "space_id", 1)["prop_id"], -1);
    EXPECT_EQ(emptied.Size(), 12u);
    // Logging in again must not put the starting furniture back.
    EXPECT_EQ(With(Send("POST", "users/relogin")["sanctuary"]["spaces"], "space_id", 1)["prop_id"], -1);

    const Json placed = Send("POST", "sanctuary/prop_space/1", {{"prop_id", TealSofa}})["sanctuary"]["spaces"];
    EXPECT_EQ(With(placed, "space_id", 1)["prop_id"], TealSofa);
    EXPECT_EQ(placed.Size(), 12u);
    // The space is checked even when it is only to be emptied, so an unknown one is an error.
    EXPECT_EQ(Send("POST", "sanctuary/prop_space/99", {{"prop_id", -1}})["error"], 10000);
}

TEST_F(PlayerRules, MissingCoinsCostWholeGems) {
    Admin("debug_wallet", {{"Soft", 10}, {"Premium", 10}});
    // The request names the whole price, not the shortfall. With 10 coins in hand, two gems' worth
    // and one coin are missing, which costs three gems.
    const int total = 10 + 2 * Setting("sc_per_pc") + 1;
    const Json wallet = Send("POST", "buy_missing_costs", {{"sc", total}})["wallet"];
    // The balance ends at exactly the price. What the third gem could have bought beyond the one
    // missing coin is not paid out.
    EXPECT_EQ(wallet["soft_currency"], total);
    EXPECT_EQ(wallet["premium_currency"], 7);
    // A cost can also be given by its ID. The coins are again topped up to the price and not
    // increased by it: 100 is the balance afterwards.
    EXPECT_EQ(Send("POST", "buy_missing_costs", {{"cost_id", "build_rarity_2"}})["wallet"]["soft_currency"], 100);

    // Settings that price no soft currency sell none, and the server answers.
    RestartWithSettings({{"sc_per_pc", 0}});
    // Read anew after the restart, because the purchases above have spent gems. The refusal must
    // leave this balance as it is.
    const Json gems = LogIn()["wallet"]["premium_currency"];
    EXPECT_EQ(Send("POST", "buy_missing_costs", {{"sc", 1000}})["error"], 4000);
    EXPECT_EQ(Send("POST", "users/relogin")["wallet"]["premium_currency"], gems);
}

TEST_F(PlayerRules, TheFlatPriceOfTicketsBuysWhatOneBreedLacks) {
    Admin("debug_wallet", {{"Premium", 100}, {"BreedingCurrency", 0}});
    const int price = Setting("breeding_currency_price");
    // With no tickets in hand, one is all that a breed lacks, so any other count is refused,
    // including 0. The balances checked below also prove that these refusals cost nothing.
    for (const int count : {2, 50, 0}) {
        EXPECT_EQ(Send("POST", "buy_missing_costs/breeding_currency", {{"count", count}})["error"], 1003) << count;
    }
    const Json wallet = Send("POST", "buy_missing_costs/breeding_currency", {{"count", 1}})["wallet"];
    EXPECT_EQ(wallet["breeding_currency"], 1);
    EXPECT_EQ(wallet["premium_currency"], 100 - price);
}

TEST_F(PlayerRules, LevellingACatPaysEveryStepAndUnlocksItsSkill) {
    // A level of -1 marks a skill that is still locked. It becomes 1 once the cat reaches level 3.
    EXPECT_EQ(m_login["cat_list"][0]["skills"][0]["skill_level"], -1);
    const Json reply = Send("PATCH", Hugo(), {{"level_up_target_level", 3}});
    EXPECT_EQ(reply["cat_list_modified"][0]["skills"][0],
              Json(Json::Object{{"skill_id", "boosts_conventional"}, {"skill_level", 1}}));
    // Each row is keyed by the level it leads to, so going from 1 to 3 pays rows 2 and 3.
    EXPECT_EQ(reply["wallet"]["cat_xp_currency"], Setting("starting_wallet_cat_xp") -
                                                      Row("cat_xp_required", "cat_level", 2)["xp_required"].AsInt() -
                                                      Row("cat_xp_required", "cat_level", 3)["xp_required"].AsInt());
}

TEST_F(PlayerRules, EveryOwnedAndVisitingCatHasAnActiveAndThenAPassiveSkill) {
    AddCat("KittenPebble");
    const Json state = Send("POST", "users/relogin");
    // Hugo, Bella and the added kitten make at least three, so the loop can't pass on an empty or
    // shortened list.
    ASSERT_GE(state["cat_list"].Elements().size(), 3u);
    for (const Json& cat : state["cat_list"].Elements()) {
        if (cat["cat_type_id"] != 1 && cat["cat_type_id"] != 2) continue;
        const Json& skills = cat["skills"];
        ASSERT_EQ(skills.Elements().size(), 2u) << cat.Dump();
        // Skill type 1 is active and 2 is passive. The position in the cat's list follows the
        // type, so type 1 must stand at index 0 and type 2 at index 1.
        for (const int type : {1, 2}) {
            const Json row = Row("skill", "id", skills[type - 1]["skill_id"]);
            EXPECT_EQ(row["skill_type"], type) << cat["name"].AsString() << ": " << skills.Dump();
        }
    }
}

TEST_F(PlayerRules, AKittenGrowsUpWhenItsTimeHasComeAndCanPutThatOffOnce) {
    const std::string kitten = AddCat("KittenPebble");
    EXPECT_EQ(Send("DELETE", Bella())["error"], 4007) << "a kitten can't stand in for the last adult";
    EXPECT_EQ(Send("PATCH", kitten, {{"check_kitten", true}})["error"], 16001);

    // The time to grow up has been reached, but the kitten changes only when a request checks it.
    // Until then the extension is still possible, after which the check says "too early" (16001)
    // again.
    m_server->AdvanceClock(Setting("kitten_seconds"));
    EXPECT_EQ(Send("PATCH", kitten, {{"extend_timer", true}})["cat_list_modified"][0]["kitten_timer_extended"], 1);
    EXPECT_EQ(Send("PATCH", kitten, {{"extend_timer", true}})["error"], 16002);
    EXPECT_EQ(Send("PATCH", kitten, {{"check_kitten", true}})["error"], 16001);

    // The clock lands exactly on the extended time, so reaching it is enough and no further second
    // is needed.
    m_server->AdvanceClock(Setting("ivi_kitten_extension_amount"));
    EXPECT_EQ(Send("PATCH", kitten, {{"check_kitten", true}})["cat_list_modified"][0]["is_kitten"], false);
}

// Each kitten may put off growing up once, for a video: those videos spend the placement's charges, six in a row.
TEST_F(PlayerRules, EachVideoThatKeepsAKittenSmallSpendsACharge) {
    std::vector<std::string> kittens;
    // A kitten can be extended only once, so spending six charges and trying a seventh takes seven
    // kittens.
    for (int kitten = 0; kitten < 7; ++kitten) kittens.push_back(AddCat("KittenPebble"));
    for (int kitten = 0; kitten < 6; ++kitten) {
        EXPECT_FALSE(Send("PATCH", kittens[kitten], {{"extend_timer", true}}).Contains("error")) << kitten;
    }
    EXPECT_EQ(Send("PATCH", kittens[6], {{"extend_timer", true}})["error"], 9301);
    // Half an hour must bring back at least one charge, and the seventh kitten can then use it.
    m_server->AdvanceClock(30 * 60);
    LogIn();
    EXPECT_EQ(Send("PATCH", kittens[6], {{"extend_timer", true}})["cat_list_modified"][0]["kitten_timer_extended"], 1);
}

TEST_F(PlayerRules, TheFirstMaleIsRehomedOnlyFromLevelFiveAndOnlyOnce) {
    EXPECT_EQ(Send("DELETE", Hugo())["error"], 4006);
    // A second male lifts the first obstacle, being the last one (4006). What remains is the
    // player's level (3504), so the two checks are seen one after the other.
    AddCat("Winston");
    EXPECT_EQ(Send("DELETE", Hugo())["error"], 3504);

    Admin("debug_user_xp", {{"level", 5}, {"xp", 0}});
    const Json reply = Send("DELETE", Hugo());
    EXPECT_EQ(reply["cat_list_modified"][0]["deleted"], true);
    EXPECT_GT(reply["received_reward"]["soft_currency"].AsInt(), 0);
    EXPECT_EQ(reply["wallet"]["soft_currency"],
              Setting("starting_wallet_coins") + reply["received_reward"]["soft_currency"].AsInt());
    // The cat is no longer the player's, so the second attempt gets the same error as one on
    // somebody else's cat.
    EXPECT_EQ(Send("DELETE", Hugo())["error"], 4001);
}

TEST_F(PlayerRules, APopulationStepCanLevelThePlayerUpWhichPaysThatLevelsReward) {
    const Json step = m_login["balancing_data"]["pop_upgrade_costs"][1];
    // One point short of level 3, so any experience from the population step levels the player up.
    Admin("debug_user_xp", {{"level", 2}, {"xp", Row("user_xp_required", "user_level", 3)["xp_required"].AsInt() - 1}});
    const Json reply = Send("PATCH", "users", {{"population_upgrade", "True"}});
    EXPECT_EQ(reply["user"]["population_limit"], step["total_population"]);
    EXPECT_EQ(reply["user_xp"]["level"], 3);
    // One point of the step's experience completes the level and the rest is carried over:
    // experience counts from the start of the current level.
    EXPECT_EQ(reply["user_xp"]["xp"], step["xp_earned"].AsInt() - 1);
    // The step's cost and the reward for level 3 both show in this one reply.
    EXPECT_EQ(reply["wallet"]["soft_currency"], Setting("starting_wallet_coins") - step["cost_sc"].AsInt() +
                                                    Row("reward", "reward_id", "level_3")["reward_sc"].AsInt());
}

// Experience that makes up a level's requirement exactly reaches it; one short does not.
TEST_F(PlayerRules, ExperienceThatMakesUpALevelsRequirementExactlyReachesIt) {
    const int needed = Row("user_xp_required", "user_level", 2)["xp_required"].AsInt();
    const int paid = Row("reward", "reward_id", "objective_small")["reward_xp"].AsInt();
    // Keeps both starting amounts below from going negative; the smaller one is needed - paid - 1,
    // which is at least 0.
    ASSERT_LT(paid, needed);
    Admin("debug_user_xp", {{"level", 1}, {"xp", needed - paid}});
    EXPECT_EQ(Admin("debug_reward", {{"reward_id", "objective_small"}})["user_xp"]["level"], 2);
    // Puts the player back to level 1 with one point less than before, so the same reward ends at
    // needed - 1.
    Admin("debug_user_xp", {{"level", 1}, {"xp", needed - paid - 1}});
    const Json short_ = Admin("debug_reward", {{"reward_id", "objective_small"}});
    EXPECT_EQ(short_["user_xp"]["level"], 1);
    EXPECT_EQ(short_["user_xp"]["xp"], needed - 1);
}

TEST_F(PlayerRules, VisitorsLeaveOnTimeOrWhenReleasedAndOthersCome) {
    const Json first = m_login["user_cat_guest_list"][0];
    // Before its time a visitor stays, and asking for departures leaves it unchanged at the head
    // of the list.
    EXPECT_EQ(Send("DELETE", "guest_cats")["user_cat_guest_list"][0], first);
    EXPECT_EQ(Send("PATCH", "cats/" + first["cat_id"].ToString(), {{"name", "Mine"}})["error"], 4001);

    // The clock still stands at StartTime, so this moves it exactly to the leaving time, at which
    // the visitor must already go.
    m_server->AdvanceClock(first["leave_time"].AsLong() - StartTime);
    const Json later = Send("DELETE", "guest_cats");
    // A departure is reported twice over: the cat is marked deleted among the modified cats and is
    // missing from the visitors.
    EXPECT_EQ(With(later["cat_list_modified"], "id", first["cat_id"])["deleted"], true);
    EXPECT_TRUE(With(later["user_cat_guest_list"], "cat_id", first["cat_id"]).IsNull());
    EXPECT_GE(later["user_cat_guest_list"].Size(), 1u);

    const Json released = Send("PATCH", "guest_cats/all/release");
    // Releasing everyone costs gems and fills all the places with new visitors at once.
    EXPECT_EQ(released["user_cat_guest_list"].Size(), static_cast<size_t>(Setting("max_guest_cats")));
    EXPECT_LT(released["wallet"]["premium_currency"].AsInt(), Setting("starting_wallet_gems"));
    // The two first cats, the special guest and the visitors; those who left are no longer sent.
    EXPECT_EQ(LogIn()["cat_list"].Size(), 3u + Setting("max_guest_cats"));
}

}  // namespace
