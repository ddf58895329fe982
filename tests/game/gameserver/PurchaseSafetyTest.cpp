/*
 * Kills a server process while a client is buying, starts another on the same data folder, and
 * checks that each purchase was made whole or not at all. The shape is shared: a shopper thread
 * keeps its latest request in last, the main thread sleeps, kills the server, joins the shopper,
 * restarts and reconnects, and then sends last again, which must not charge twice. Kill, join and
 * restart have to come in that order. The final test loses a reply instead of a server.
 */
#include <spawn.h>
#include <sys/wait.h>
#include <csignal>

#include "game/gameserver/services/PlayerServices.h"
#include "lib/backend/core/identity/User.h"
#include "support/OnlineTest.h"
#include "support/OutsideClient.h"

// The purchase here is one breeding ticket for premium currency: two balances that must move together, and once.

namespace {

constexpr const char* Purchase = "app/v1/buy_missing_costs/breeding_currency";
// The starting balance of premium currency. It is large so that the loops do not run out of money,
// and Balances measures spending from it.
constexpr int Gems = 1'000'000;

// ASSERT_FALSE returns from the function it stands in and needs that function to return void, so a
// failure here ends the helper and not the test that called it.
void FillWallet(OutsideClient& player) {
    ASSERT_FALSE(
        player.Game("POST", "admin/v1/debug_wallet", {{"Premium", Gems}, {"BreedingCurrency", 0}}).Contains("error"));
}

// spent is only meaningful after FillWallet, which sets the premium balance to Gems and the
// tickets to 0: a wallet with 999,990 left has spent 10.
struct Balances {
    explicit Balances(OutsideClient& player) {
        const Json wallet = player.Game("GET", "app/v1/wallet")["wallet"];
        spent = Gems - wallet["premium_currency"].AsInt();
        tickets = wallet["breeding_currency"].AsInt();
    }

    int spent;
    int tickets;
};

// velmora-server, as a process of its own that is killed without warning when this goes.
class DoomedServer {
public:
    // Starts the program that lies beside the test's own executable and returns once it has
    // printed its first byte, so a caller may connect at once. Throws if it cannot be started.
    explicit DoomedServer(const Files::Path& dataDir) {
        std::string program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("velmora-server");
        std::string words[] = {"--admin", "--data-dir", dataDir};
        // posix_spawn wants writable words with a null pointer after the last, hence strings and
        // not literals. They have to live until the call returns.
        char* arguments[] = {program.data(), words[0].data(), words[1].data(), words[2].data(), nullptr};

        int output[2];
        if (pipe(output) != 0) throw std::runtime_error("Cannot make a pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        const int failure = posix_spawn(&m_process, program.c_str(), &actions, nullptr, arguments, environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent must give up its writing end before it reads. Otherwise a server that died
        // without a word would leave the pipe open, and read would wait forever instead of
        // returning 0.
        close(output[1]);

        // It says nothing until it is listening.
        char first = 0;
        const bool isListening = failure == 0 && read(output[0], &first, 1) == 1;
        close(output[0]);
        if (!isListening) throw std::runtime_error("Cannot start " + program);
    }
    // A copy would hold the same process id, and both destructors would kill and wait for it.
    DoomedServer(const DoomedServer&) = delete;

    ~DoomedServer() {
        // SIGKILL cannot be caught, so the server gets no chance to finish or save anything.
        // Waiting then makes sure that it is gone before another one opens the same folder.
        kill(m_process, SIGKILL);
        waitpid(m_process, nullptr, 0);
    }

private:
    pid_t m_process = 0;
};

TEST(KilledServer, ComesBackWithEachPurchaseWhollyMadeOrNotAtAll) {
    const Files::TemporaryFolder folder;
    std::optional<DoomedServer> server(folder.GetPath());
    OutsideClient player(folder / "connection.json");
    player.SignUp();
    player.Game("GET", "app/v1/users/login", {{"ignore_version", -1}});
    FillWallet(player);
    player.Game("POST", Purchase, {{"count", 1}});
    // One purchase has been made since the wallet was filled, so what is spent is the price of one
    // ticket.
    const int price = Balances(player).spent;
    ASSERT_GT(price, 0);

    // Counts the purchase above too, and goes up before each send, so the one that the kill
    // interrupts is included. If three more are answered and a fourth is cut off, asked is 5, and
    // the tickets are 4 or 5 after the crash but 5 once last is sent again.
    int asked = 1;
    for (int round = 0; round < 6; ++round) {
        OutsideClient::Request last;
        std::jthread shopper([&] {
            do {
                last = player.ForGame("POST", Purchase, {{"count", 1}});
                ++asked;
            } while (player.Send(last).json.Contains("wallet"));
        });
        // From 5,000 to 8,500 microseconds over the six rounds, so that the kill lands at
        // different points of a purchase.
        std::this_thread::sleep_for(std::chrono::microseconds(5000 + 700 * round));
        server.reset();
        // The shopper stops at the first reply without a wallet, which the kill brings about. The
        // main thread may read last and asked, and use player, only after this join; a restart
        // before it would let the shopper go on buying.
        shopper.join();

        server.emplace(folder.GetPath());
        player.Reconnect();
        const Balances afterTheCrash(player);
        // Holds whether or not the interrupted purchase went through, and fails if just one of the
        // two balances was saved.
        EXPECT_EQ(afterTheCrash.spent, afterTheCrash.tickets * price);
        player.Send(last);
        EXPECT_EQ(Balances(player).tickets, asked);
    }
}

/// Every item the player has, summed.
int ItemsHeld(OutsideClient& player) {
    int held = 0;
    const Json state = player.Game("POST", "app/v1/users/relogin");
    for (const Json& item : state["inventory"]["items"].Elements()) {
        held += item["quantity"].AsInt();
    }
    return held;
}

TEST(KilledServer, ChargesAGachaPullOnlyWithItsItems) {
    constexpr const char* Pull = "app/v1/gacha/purchase";
    const Json::Object pull{
        {"use_tokens", false}, {"gacha_def_id", "furniture"}, {"gacha_amount", 1}, {"event_id", -1}};
    const Files::TemporaryFolder folder;
    std::optional<DoomedServer> server(folder.GetPath());
    OutsideClient player(folder / "connection.json");
    player.SignUp();
    player.Game("GET", "app/v1/users/login", {{"ignore_version", -1}});
    FillWallet(player);
    const int itemsBefore = ItemsHeld(player);
    const Json first = player.Game("POST", Pull, pull);
    const int price = Balances(player).spent;
    ASSERT_GT(price, 0) << first.Dump();

    for (int round = 0; round < 4; ++round) {
        OutsideClient::Request last;
        std::jthread shopper([&] {
            do {
                last = player.ForGame("POST", Pull, pull);
            } while (player.Send(last).json.Contains("gacha_results"));
        });
        std::this_thread::sleep_for(std::chrono::microseconds(5000 + 900 * round));
        server.reset();
        shopper.join();

        server.emplace(folder.GetPath());
        player.Reconnect();
        // Each pull is paid in whole and gives at least one item, and a repeat of the last changes nothing twice.
        const int spent = Balances(player).spent;
        EXPECT_EQ(spent % price, 0);
        const int pulls = spent / price;
        // Both totals run from before the first pull and over all rounds, since the wallet is not
        // filled again; that is why gained can be compared with pulls.
        const int gained = ItemsHeld(player) - itemsBefore;
        EXPECT_GE(gained, pulls);
        const Json repeated = player.Send(last).json;
        EXPECT_EQ(player.Send(last).json, repeated);
        // Nothing if the interrupted pull had been saved before the kill, one price if the repeat
        // is what made it. Two sends must not add up to two prices.
        const int charged = Balances(player).spent - spent;
        EXPECT_TRUE(charged == 0 || charged == price) << charged;
    }
}

struct Wallet {
    explicit Wallet(const Json& wallet)
        : soft(wallet["soft_currency"].AsInt()), premium(wallet["premium_currency"].AsInt()) {}
    explicit Wallet(OutsideClient& player) : Wallet(player.Game("GET", "app/v1/wallet")["wallet"]) {}
    // Compares both balances at once, so a wallet in which only one of them has moved equals
    // neither the state before a purchase nor the one after it.
    bool operator==(const Wallet&) const = default;

    int soft, premium;
};

int CatsOwned(OutsideClient& player) {
    int owned = 0;
    const Json state = player.Game("POST", "app/v1/users/relogin");
    for (const Json& cat : state["cat_list"].Elements()) {
        // The condition adds 1 or 0: a cat counts if its type id is 1 and it is not marked as
        // deleted.
        owned += cat["cat_type_id"].AsInt() == 1 && !cat["deleted"].AsBool();
    }
    return owned;
}

TEST(KilledServer, SellsEachSlotWhollyOrNotAtAll) {
    const Files::TemporaryFolder folder;
    std::optional<DoomedServer> server(folder.GetPath());
    // A player of each round, with a set of slots of their own to buy one after another.
    for (int round = 0; round < 4; ++round) {
        OutsideClient player(folder / "connection.json");
        player.SignUp();
        player.Game("GET", "app/v1/users/login", {{"ignore_version", -1}});
        ASSERT_FALSE(
            player.Game("POST", "admin/v1/debug_wallet", {{"Soft", Gems}, {"Premium", Gems}}).Contains("error"));
        ASSERT_FALSE(player.Game("POST", "admin/v1/debug_user_xp", {{"level", 10}, {"xp", 0}}).Contains("error"));
        const Json set = player.Game("GET", "app/v1/fomo")["fomo"];
        std::vector<Json> slots;
        for (const char* kind : {"furniture_slots", "cat_slots"}) {
            for (const Json& slot : set[kind].Elements()) {
                if (slot["cost_type"].AsInt() != 0) slots.push_back(slot);
            }
        }
        ASSERT_GE(slots.size(), 3u);
        const Wallet before(player);
        const int itemsBefore = ItemsHeld(player), catsBefore = CatsOwned(player);

        OutsideClient::Request last;
        std::vector<Json> replies;
        size_t sent = 0;
        std::jthread shopper([&] {
            for (const Json& slot : slots) {
                last = player.ForGame("POST", "app/v1/fomo",
                                      {{"slot_index", slot["slot_index"]}, {"slot_type", slot["slot_type"]}});
                // Raised before the send, so a lost reply leaves sent one above replies.size().
                // With two replies and a third lost, sent is 3: slots 0 to 2 must be sold and the
                // rest still on offer.
                ++sent;
                Json reply = player.Send(last).json;
                if (!reply.Contains("wallet")) return;
                replies.push_back(std::move(reply));
            }
        });
        std::this_thread::sleep_for(std::chrono::microseconds(3000 + 2500 * round));
        server.reset();
        shopper.join();
        server.emplace(folder.GetPath());
        player.Reconnect();
        // The kill came before the first request, so last is empty and there is nothing to repeat.
        if (sent == 0) continue;

        // The wallet is the one of the last reply, or of one purchase more, whose reply was lost and comes again.
        const Wallet afterTheCrash(player);
        const Wallet answered = replies.empty() ? before : Wallet(replies.back()["wallet"]);
        // Makes the last purchase if the crash prevented it, and otherwise gives its reply again.
        // Either way the wallet in it is the one after sent purchases, against which the rest is
        // checked.
        const Json repeated = player.Send(last).json;
        ASSERT_TRUE(repeated.Contains("wallet")) << repeated.Dump();
        const Wallet bought(repeated["wallet"]);
        EXPECT_TRUE(afterTheCrash == answered || afterTheCrash == bought) << "round " << round;
        EXPECT_EQ(player.Send(last).text, player.Send(last).text);
        EXPECT_EQ(Wallet(player), bought) << "the purchase is charged once";

        // Every slot that was asked for is sold, each once, and gave what it holds; the others wait.
        const Json after = player.Game("GET", "app/v1/fomo")["fomo"];
        int items = 0, cats = 0;
        for (size_t i = 0; i < slots.size(); ++i) {
            const Json& kind = after[slots[i]["slot_type"].AsInt() == 1 ? "cat_slots" : "furniture_slots"];
            // Stays -1 if the slot is missing from the new set, which matches neither expected
            // value and so fails the check.
            int left = -1;
            for (const Json& slot : kind.Elements()) {
                if (slot["slot_index"] == slots[i]["slot_index"]) left = slot["purchases_left"].AsInt();
            }
            EXPECT_EQ(left, i < sent ? 0 : 1) << "slot " << i << " of round " << round;
            if (i >= sent) continue;
            (slots[i]["slot_type"].AsInt() == 1 ? cats : items) +=
                slots[i]["slot_type"].AsInt() == 1 ? 1 : slots[i]["reward"]["qty"].AsInt();
        }
        EXPECT_EQ(ItemsHeld(player) - itemsBefore, items);
        EXPECT_EQ(CatsOwned(player) - catsBefore, cats);
        EXPECT_TRUE(bought.soft < before.soft || bought.premium < before.premium);
    }
}

TEST(KilledServer, BuysAShortfallOnceToItsTarget) {
    constexpr int Target = 1000;
    const Files::TemporaryFolder folder;
    std::optional<DoomedServer> server(folder.GetPath());
    OutsideClient player(folder / "connection.json");
    player.SignUp();
    const int rate =
        player.Game("GET", "app/v1/users/login", {{"ignore_version", -1}})["balancing_settings"]["sc_per_pc"].AsInt();
    ASSERT_GT(rate, 0);

    for (int round = 0; round < 5; ++round) {
        // Every round starts from the same wallet, so bought and untouched can be worked out in
        // full without looking at earlier rounds.
        ASSERT_FALSE(player.Game("POST", "admin/v1/debug_wallet", {{"Soft", 0}, {"Premium", Gems}}).Contains("error"));
        OutsideClient::Request last;
        std::jthread shopper([&] {
            // Filled in before the send, so there is a request to repeat even when the kill comes
            // before the server has seen it.
            last = player.ForGame("POST", "app/v1/buy_missing_costs", {{"sc", Target}});
            player.Send(last);
        });
        std::this_thread::sleep_for(std::chrono::microseconds(500 + 1200 * round));
        server.reset();
        shopper.join();
        server.emplace(folder.GetPath());
        player.Reconnect();

        // Either nothing happened, or the coins came with their gems paid.
        const Wallet afterTheCrash(player);
        // The price is rounded up to whole gems: at a rate of 300, 1000 coins cost (1000 + 299) /
        // 300 = 4.
        const Wallet bought{
            Json::Object{{"soft_currency", Target}, {"premium_currency", Gems - (Target + rate - 1) / rate}}};
        const Wallet untouched{Json::Object{{"soft_currency", 0}, {"premium_currency", Gems}}};
        EXPECT_TRUE(afterTheCrash == untouched || afterTheCrash == bought) << "round " << round;
        player.Send(last);
        // The first repeat may still be the one that makes the purchase; the second can only be a
        // duplicate and must leave the wallet as it is.
        player.Send(last);
        EXPECT_EQ(Wallet(player), bought) << "round " << round;
    }
}

using LostReply = OnlineTest;

TEST_F(LostReply, ThePlayerIsChargedOnce) {
    LogIn(1);
    OutsideClient observer(m_server->ConnectionFile());
    const Json::Object login{{"type", "guid"},
                             {"token", Online().LoadSolvaneUserFromDisk()->PrimaryAuthService()->Token}};
    // The observer logs in with the token of the game's own player, so it sees the same wallet
    // without going through the client under test.
    observer.session = observer.BackEnd("/user/login/login", {{"login", login}})["login"]["session_id"].AsString();
    FillWallet(observer);

    m_gameServer.Reply("/breeding_currency", [this](const Server::RawRequest& request) {
        // The purchase is made on the server before its reply is held back. To the client this
        // looks the same as a request that never arrived, so it asks again.
        Forward(request);
        return m_gameServer.Stall();
    });
    EXPECT_TRUE(
        Await(VOSK::Online::GetService<VOSK::Online::VOSKBuyMissingCostsService>()->BuyMissingBreedingTickets(1, {})));
    // Two requests for one ticket, while the caller was told of one success.
    EXPECT_EQ(m_gameServer.Requests("/breeding_currency").size(), 2u);
    EXPECT_EQ(Balances(observer).tickets, 1);
    Logged("Request timeout");
}

}  // namespace
