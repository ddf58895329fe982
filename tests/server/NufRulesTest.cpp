/*
 * Drives the requests of a new player's first steps: choosing the starting kitten, starting its
 * timers and claiming a conversation's reward. The fixture logs in before a test body runs, so
 * requests already have a session. A test sends a request, then logs in again and compares what
 * the server now holds, because a reply alone would not show a second kitten or a second payment.
 * Order matters within a test: the kitten has to be chosen before its timers start and before the
 * welcome can be claimed.
 */
#include "server/ServerTest.h"

namespace {

class NufRules : public ServerTest {
protected:
    NufRules() { LogIn(); }

    /// The player's cats of that name.
    int Named(std::string_view name) {
        // Counts from a fresh login, so the result is what the server holds now and not what an
        // earlier reply said. A name that two cats share counts twice.
        int count = 0;
        const Json login = LogIn();
        for (const Json& cat : login["cat_list"].AsArray()) count += cat["name"] == Json(std::string(name));
        return count;
    }
};

TEST_F(NufRules, TheStartingKittenIsChosenOnceAmongThoseOnOffer) {
    const Json refused = Send("POST", "nuf/select_starting_cat", {{"cat_id", "Marmalade"}});
    EXPECT_EQ(refused["error"], 7500) << "only a kitten of the picker may be asked for";
    EXPECT_EQ(Named("Marmalade"), 0);

    const Json chosen = Send("POST", "nuf/select_starting_cat", {{"cat_id", "KittenToffee"}});
    ASSERT_FALSE(chosen.Contains("error")) << chosen.Dump();
    EXPECT_EQ(chosen["cat"]["name"], "Toffee");
    const Json id = chosen["cat"]["id"];

    // Asked again, from this device or another, the server names the kitten it gave and gives no other.
    const Json again = Send("POST", "nuf/select_starting_cat", {{"cat_id", "KittenMochi"}});
    // This refusal carries both an error and the kitten given before, so a client that lost the
    // first reply can still learn the id.
    EXPECT_EQ(again["error"], 4013);
    EXPECT_EQ(again["cat"]["id"], id);
    EXPECT_EQ(Named("Toffee"), 1);
    EXPECT_EQ(Named("Mochi"), 0);
}

TEST_F(NufRules, TheKittensTimersStartFromTheRequestOnce) {
    const Json chosen = Send("POST", "nuf/select_starting_cat", {{"cat_id", "KittenToffee"}});
    const std::int64_t chosenAt = chosen["cat"]["kitten_timer"].AsLong();
    m_server->AdvanceClock(600);
    const Json started = Send("POST", "nuf/start_kitten_timers");
    ASSERT_FALSE(started.Contains("error")) << started.Dump();
    ASSERT_EQ(started["cat_list_modified"].Size(), 1u) << "only the kitten grows up";
    // The timer moves by exactly the time that passed since the choice: a timer of T, started 600
    // later, becomes T + 600. The wait before the request thus costs the kitten nothing.
    EXPECT_EQ(started["cat_list_modified"][0]["kitten_timer"].AsLong(), chosenAt + 600);

    m_server->AdvanceClock(600);
    const Json again = Send("POST", "nuf/start_kitten_timers");
    ASSERT_FALSE(again.Contains("error")) << again.Dump();
    // The key is absent, not an empty list, although the clock moved by another 600 and a restart
    // would have given a later timer.
    EXPECT_FALSE(again.Contains("cat_list_modified")) << "a second request changes nothing";
}

}  // namespace

namespace {

TEST_F(NufRules, AConversationPaysTheRewardsItsLinesNameOnceAndTheWelcomeOnlyOnceTheKittenIsChosen) {
    // Read before the refused claim, so that the same figure also proves that the refusal paid
    // nothing.
    const Json coins = LogIn()["wallet"]["soft_currency"];
    // The game shows the welcome only once the starting kitten is chosen: a claim before then is forged.
    EXPECT_EQ(Send("POST", "conversations/reward", {{"conversation_id", "coming_home"}})["error"], 15003);
    EXPECT_EQ(LogIn()["wallet"]["soft_currency"], coins);
    ASSERT_FALSE(Send("POST", "nuf/select_starting_cat", {{"cat_id", "KittenToffee"}}).Contains("error"));

    const Json paid = Send("POST", "conversations/reward", {{"conversation_id", "coming_home"}});
    ASSERT_FALSE(paid.Contains("error")) << paid.Dump();
    // Two lines name the same reward: it is paid once.
    EXPECT_EQ(paid["received_convo_reward"]["soft_currency"], 150);
    // Paying per line would have added 300 here instead of 150.
    EXPECT_EQ(LogIn()["wallet"]["soft_currency"].AsInt(), coins.AsInt() + 150);

    // A claim already paid, and two other conversations that pay nothing, get a code each. The
    // balance below is read after all three, so one check covers them.
    EXPECT_EQ(Send("POST", "conversations/reward", {{"conversation_id", "coming_home"}})["error"], 15002);
    EXPECT_EQ(Send("POST", "conversations/reward", {{"conversation_id", "welcome"}})["error"], 15000);
    EXPECT_EQ(Send("POST", "conversations/reward", {{"conversation_id", "nothing"}})["error"], 15001);
    EXPECT_EQ(LogIn()["wallet"]["soft_currency"].AsInt(), coins.AsInt() + 150);
}

}  // namespace
