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
constexpr int Gems = 1'000'000;

void FillWallet(OutsideClient& player) {
    ASSERT_FALSE(
        player.Game("POST", "admin/v1/debug_wallet", {{"Premium", Gems}, {"BreedingCurrency", 0}}).Contains("error"));
}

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
    explicit DoomedServer(const Files::Path& dataDir) {
        std::string program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("velmora-server");
        std::string words[] = {"--admin", "--data-dir", dataDir};
        char* arguments[] = {program.data(), words[0].data(), words[1].data(), words[2].data(), nullptr};

        int output[2];
        if (pipe(output) != 0) throw std::runtime_error("Cannot make a pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        const int failure = posix_spawn(&m_process, program.c_str(), &actions, nullptr, arguments, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(output[1]);

        // It says nothing until it is listening.
        char first = 0;
        const bool isListening = failure == 0 && read(output[0], &first, 1) == 1;
        close(output[0]);
        if (!isListening) throw std::runtime_error("Cannot start " + program);
    }
    DoomedServer(const DoomedServer&) = delete;

    ~DoomedServer() {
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
    const int price = Balances(player).spent;
    ASSERT_GT(price, 0);

    int asked = 1;
    for (int round = 0; round < 6; ++round) {
        OutsideClient::Request last;
        std::jthread shopper([&] {
            do {
                last = player.ForGame("POST", Purchase, {{"count", 1}});
                ++asked;
            } while (player.Send(last).json.Contains("wallet"));
        });
        std::this_thread::sleep_for(std::chrono::microseconds(5000 + 700 * round));
        server.reset();
        shopper.join();

        server.emplace(folder.GetPath());
        player.Reconnect();
        const Balances afterTheCrash(player);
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
        const int gained = ItemsHeld(player) - itemsBefore;
        EXPECT_GE(gained, pulls);
        const Json repeated = player.Send(last).json;
        EXPECT_EQ(player.Send(last).json, repeated);
        const int charged = Balances(player).spent - spent;
        EXPECT_TRUE(charged == 0 || charged == price) << charged;
    }
}

using LostReply = OnlineTest;

TEST_F(LostReply, ThePlayerIsChargedOnce) {
    LogIn(1);
    OutsideClient observer(m_server->ConnectionFile());
    const Json::Object login{{"type", "guid"},
                             {"token", Online().LoadSolvaneUserFromDisk()->PrimaryAuthService()->Token}};
    observer.session = observer.BackEnd("/user/login/login", {{"login", login}})["login"]["session_id"].AsString();
    FillWallet(observer);

    m_gameServer.Reply("/breeding_currency", [this](const Server::RawRequest& request) {
        Forward(request);
        return m_gameServer.Stall();
    });
    EXPECT_TRUE(
        Await(VOSK::Online::GetService<VOSK::Online::VOSKBuyMissingCostsService>()->BuyMissingBreedingTickets(1, {})));
    EXPECT_EQ(m_gameServer.Requests("/breeding_currency").size(), 2u);
    EXPECT_EQ(Balances(observer).tickets, 1);
    Logged("Request timeout");
}

}  // namespace
