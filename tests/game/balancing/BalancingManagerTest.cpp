/*
 * Follows the balancing data that a client keeps between starts. StartAgain restarts the game,
 * lets the test spoil something, logs in and reads from the login request which version the client
 * claims to hold; -1 means that it holds nothing usable and needs a download. Other tests resume
 * the game and look at the request that follows, or hand a reply straight to the message
 * dispatcher and look at which tables took it.
 */
#include "game/balancing/BalancingManager.h"

#include <gmock/gmock.h>

#include "engine/scene/Frame.h"
#include "game/balancing/economy/CostTables.h"
#include "game/balancing/economy/ItemTables.h"
#include "game/gameserver/MessageDispatcher.h"
#include "lib/core/config/ProjectConfig.h"
#include "lib/storage/DefaultSave.h"
#include "support/BakedBalancing.h"
#include "support/OnlineTest.h"

using Ombrel::Core::KVS::DefaultSave;

namespace {

class BalancingCache : public OnlineTest {
protected:
    static std::string Version() { return BakedBalancing::Messages()["balancing_version"].ToString(); }

    static void Receive(const Json& reply) { VOSK::Online::MessageDispatcher::Instance()->OnMessageReceived(reply); }

    std::string LastIgnoredVersion(std::string_view path = "/users/login") const {
        const std::string target = m_gameServer.Requests(path).back().target;
        // std::size counts the literal's terminating zero, 14 characters plus 1, which equals the
        // length of the searched text with its equals sign. The whole rest of the target is
        // returned, so the parameter has to be the last one.
        return target.substr(target.find("ignore_version=") + std::size("ignore_version"));
    }

    /// Starts the game again, and gives the version that its login claims to hold.
    std::string StartAgain(const std::function<void()>& change = [] {}) {
        Restart();
        // The change comes after the restart and before the login, so this login is the first to
        // meet it.
        change();
        LogIn();
        EXPECT_NE(BalancingManager::Get<ItemBalancingData>().GetItemFromID(4001), nullptr);
        EXPECT_GT(BalancingManager::Settings().CostSettings.SCPerPC, 0);
        return LastIgnoredVersion();
    }
};

TEST_F(BalancingCache, ServesEveryStartAfterTheFirstUntilItNoLongerApplies) {
    EXPECT_EQ(StartAgain(), "-1");
    EXPECT_EQ(StartAgain(), Version());

    EXPECT_EQ(StartAgain([] { DefaultSave::Instance()->SetString("balancing_data", "{\"item\": [{}, "); }), "-1");
    EXPECT_EQ(Logged("Something failed to deserialize from cache."), 1);

    Files::Write(m_folder / "server/backend.json", R"({"ab_tests": {"shop": ["b"]}})");
    // The server is built anew on the same folder to take up the changed test group.
    m_server.emplace(Server::Options{.dataDir = m_folder / "server"});
    EXPECT_EQ(StartAgain(), "-1");
    EXPECT_EQ(Logged("since abVersions changed. ->b"), 1);
    EXPECT_EQ(StartAgain(), Version());

    EXPECT_EQ(StartAgain([] { Ombrel::Core::ProjectConfig::Instance()->buildVersion = "1.14.0"; }), "-1");
    EXPECT_EQ(Logged("since client version changed. 1.13.0->1.14.0"), 1);
}

TEST_F(BalancingCache, AnEntryOfTheWrongKindCostsOneDownloadAndNotTheLogin) {
    LogIn();
    const auto damage = [] {
        // The stored entry is removed first, and text that is no number takes its place.
        DefaultSave::Instance()->RemoveKey("balancing_version");
        DefaultSave::Instance()->SetString("balancing_version", "seven");
    };
    EXPECT_EQ(StartAgain(damage), "-1");
    EXPECT_EQ(Logged("Something failed to deserialize from cache."), 1);
    EXPECT_EQ(StartAgain(), Version());
}

TEST_F(BalancingCache, ResumingAsksWhetherTheDataHasChanged) {
    LogIn();
    int loads = 0;
    // Subscribed after the login, so that the login's own load is not counted.
    BalancingManager::Instance()->OnBalancingDataChanged.Subscribe(nullptr, [&loads] { ++loads; });
    Frame::SetPaused(true);
    Frame::SetPaused(false);
    PumpUntilQuiet();
    EXPECT_EQ(LastIgnoredVersion("/balancing"), Version());
    EXPECT_EQ(loads, 0);

    BalancingManager::Instance()->ResetBalancingCache();
    PumpUntilQuiet();
    EXPECT_EQ(LastIgnoredVersion("/balancing"), "-1");
    EXPECT_EQ(loads, 1);
}

TEST_F(BalancingCache, AReplyWithoutATableLeavesItsRowsAndLoadsTheOthers) {
    LogIn();
    Json reply = BakedBalancing::Messages();
    reply["balancing_data"].AsObject().Remove("item");
    reply["balancing_data"]["costs"] = Json::Parse(R"([{"cost_id": "new"}])");
    Receive(reply);
    EXPECT_EQ(Logged("Balancing data not received for table: item"), 1);
    EXPECT_NE(BalancingManager::Get<ItemBalancingData>().GetItemFromID(4001), nullptr);
    EXPECT_NE(BalancingManager::Get<CostsBalancingData>().GetCostData("new"), nullptr);
}

TEST_F(BalancingCache, DataThatCouldNotBeReadIsAskedForAgain) {
    LogIn();
    Json reply = BakedBalancing::Messages();
    reply["balancing_data"]["costs"] = "not a list";
    Receive(reply);
    EXPECT_EQ(Logged("Unable to load table costs"), 1);
    // A reply that failed to load must not be claimed as held, so the next login asks for the data
    // again although the login before had succeeded.
    EXPECT_EQ(StartAgain(), "-1");
}

}  // namespace
