#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>

#include "server/ServerTest.h"
#include "server/frame/Database.h"
#include "server/frame/WireJson.h"
#include "support/Allocations.h"

namespace {

class GameServer : public ServerTest {
protected:
    GameServer() { LogIn(); }

    static Json::Object Profile(std::string_view name) {
        return {
            {"update_social_profile_details", true}, {"social_profile_name", name}, {"social_profile_icon_index", 1}};
    }

    OutsideClient::Request Rename(std::string_view name) {
        return m_client.ForGame("PATCH", "app/v1/users", Profile(name));
    }

    std::string ClubName() { return LogIn()["user"]["social_profile_name"].AsString(); }
};

TEST_F(GameServer, AnOutsideClientRenamesItsClubAndNobodyElses) {
    EXPECT_EQ(m_client.Send(Rename("Chatons d'été 🐾")).json["user"]["social_profile_name"], "Chatons d'été 🐾");
    RestartServer();
    EXPECT_EQ(ClubName(), "Chatons d'été 🐾");

    m_client.SignUp();
    EXPECT_FALSE(m_client.Game("GET", "app/v1/inbox/login", {{"Accept-Language", "fr,en;q=0.7"}})["inbox_messages"]
                     .Elements()
                     .empty());
    EXPECT_NE(ClubName(), "Chatons d'été 🐾");
}

TEST_F(GameServer, RefusesWhatItCannotTrustAndChangesNothing) {
    using Request = OutsideClient::Request;
    const auto withBody = [this](std::string body) {
        return [this, body](Request& request) {
            request.body = body;
            m_client.SignForGame(request);
        };
    };
    const std::tuple<const char*, int, std::function<void(Request&)>> spoilers[] = {
        {"no signature", 5000, [](Request& r) { r.headers.erase("rhash"); }},
        {"no nonce", 5001, [](Request& r) { r.headers.erase("nonce"); }},
        {"altered body", 5002, [](Request& r) { r.body += ' '; }},
        {"another session", 5002, [](Request& r) { r.headers["session"] = "unknown"; }},
        {"another sequence id", 5002, [](Request& r) { r.headers["sequence-id"] = "12345"; }},
        {"unknown session", 1004,
         [this](Request& r) {
             r.headers["session"] = "unknown";
             m_client.SignForGame(r);
         }},
        {"no sequence id", 1003,
         [this](Request& r) {
             r.headers.erase("sequence-id");
             m_client.SignForGame(r);
         }},
        {"a sequence id below the client's", 1003,
         [this](Request& r) {
             r.headers["sequence-id"] = "-9223372036854775808";
             m_client.SignForGame(r);
         }},
        {"a sequence id beyond the client's", 1003,
         [this](Request& r) {
             r.headers["sequence-id"] = "2147483648";
             m_client.SignForGame(r);
         }},
        {"unknown operation", 1003, [](Request& r) { r.target += "/nothing"; }},
        {"malformed body", 1003, withBody(R"({"update_social_profile_details": true)")},
        {"wrong kind", 1003, withBody(R"({"update_social_profile_details": true, "social_profile_name": 5})")},
    };
    const std::string name = ClubName();
    for (const auto& [description, code, spoil] : spoilers) {
        Request request = Rename("Intruder");
        spoil(request);
        EXPECT_EQ(m_client.Send(request).json["error"], code) << description;
    }

    Request huge = Rename("Intruder");
    withBody(huge.body + std::string(2'000'000, ' '))(huge);
    EXPECT_EQ(m_client.Send(huge).status, 413);
    EXPECT_EQ(m_client.Game("POST", "admin/v1/debug_wallet", {{"Soft", 500}})["error"], 1003);
    EXPECT_EQ(ClubName(), name);
}

TEST_F(GameServer, TheSignatureOfAReadCoversItsQuery) {
    auto request = m_client.ForGame("GET", "app/v1/users/login", {{"ignore_version", 1}});
    request.target.back() = '2';
    EXPECT_EQ(m_client.Send(request).json["error"], 5002);
}

TEST_F(GameServer, ARepeatedRequestGetsItsFirstReplyAndDoesNothingEvenAfterARestart) {
    auto first = Rename("First");
    const std::string reply = m_client.Send(first).text;
    m_client.Send(Rename("Second"));

    RestartServer();
    m_client.SignForGame(first);
    EXPECT_EQ(m_client.Send(first).text, reply);
    EXPECT_EQ(ClubName(), "Second");
}

// A session may be idle for a whole day; a second longer, and it must log in again.
TEST_F(GameServer, AnIdleSessionWorksAgainAfterARelogin) {
    constexpr std::int64_t Day = 24 * 60 * 60;
    m_server->AdvanceClock(Day);
    EXPECT_EQ(m_client.Send(Rename("A day later")).json["user"]["social_profile_name"], "A day later");
    m_server->AdvanceClock(Day + 1);
    auto request = Rename("Back again");
    EXPECT_EQ(m_client.Send(request).json["error"], 1004);
    EXPECT_FALSE(m_client.Game("POST", "app/v1/users/relogin").Contains("error"));
    m_client.SignForGame(request);
    EXPECT_EQ(m_client.Send(request).json["user"]["social_profile_name"], "Back again");
}

// Logins and the feed are read on connections of their own, beside the thread that runs the rest, and keep its rules.
TEST_F(GameServer, ALoginOrTheFeedReadAsideKeepsTheRulesOfEveryRequest) {
    EXPECT_EQ(m_client.Send(Rename("Seen at once")).json["user"]["social_profile_name"], "Seen at once");
    EXPECT_EQ(LogIn()["user"]["social_profile_name"], "Seen at once");
    const auto read = m_client.ForGame("GET", "app/v1/photo_feed/all");
    EXPECT_TRUE(m_client.Send(read).json.Contains("photo_list_received"));
    EXPECT_EQ(m_client.Send(read).json["error"], 5001);
    auto again = read;
    m_client.SignForGame(again);
    EXPECT_TRUE(m_client.Send(again).json.Contains("photo_list_received"));

    // A sequence id answered as a change gets that change's reply.
    const auto rename = Rename("Stored");
    const std::string renamed = m_client.Send(rename).text;
    auto feed = m_client.ForGame("GET", "app/v1/photo_feed/all");
    feed.headers["sequence-id"] = rename.headers.at("sequence-id");
    m_client.SignForGame(feed);
    EXPECT_EQ(m_client.Send(feed).text, renamed);

    auto stranger = m_client.ForGame("GET", "app/v1/photo_feed/all");
    stranger.headers["session"] = "unknown";
    m_client.SignForGame(stranger);
    EXPECT_EQ(m_client.Send(stranger).json["error"], 1004);
    m_server->AdvanceClock(25 * 60 * 60);
    EXPECT_EQ(Send("GET", "photo_feed/all")["error"], 1004);
    EXPECT_EQ(LogIn()["user"]["social_profile_name"], "Stored");
    EXPECT_TRUE(Send("GET", "photo_feed/all").Contains("photo_list_received"));
}

// A player's logins, read beside the thread that runs the rest and sent ahead of the requests that wait there, race
// the player's changes on other connections: each shows the newest change answered before it was sent, or a later one.
TEST_F(GameServer, ALoginRacingItsPlayersChangesShowsEveryChangeAnsweredBeforeIt) {
    constexpr int Renames = 60;
    const std::int64_t version = LogIn()["balancing_version"].AsLong();
    std::mutex numbering;
    std::atomic<int> sent = 0;
    std::atomic<int> answered = 0;
    std::jthread renaming([&] {
        for (int club = 1; club <= Renames; ++club) {
            const auto rename = [&] {
                const std::scoped_lock lock(numbering);
                return Rename(fmt::format("Club {}", club));
            }();
            sent = club;
            EXPECT_FALSE(m_client.Send(rename).json.Contains("error"));
            answered = club;
        }
    });
    int logins = 0;
    for (; answered < Renames; ++logins) {
        const int before = answered;
        const auto login = [&] {
            const std::scoped_lock lock(numbering);
            return m_client.ForGame("GET", "app/v1/users/login", {{"ignore_version", version}});
        }();
        const std::string name = m_client.Send(login).json["user"]["social_profile_name"].StringOr();
        const int club = name.starts_with("Club ") ? std::stoi(name.substr(5)) : 0;
        EXPECT_GE(club, before) << name;
        EXPECT_LE(club, sent.load()) << name;
    }
    renaming.join();
    EXPECT_GT(logins, 0);
    EXPECT_EQ(ClubName(), fmt::format("Club {}", Renames));
}

// The client repeats a request only until it is answered, and has a few in flight at once.
TEST_F(GameServer, ASessionKeepsOnlyTheRepliesOfItsNewestChanges) {
    constexpr int Kept = 32;
    std::vector<OutsideClient::Request> renames;
    std::vector<std::string> replies;
    for (int change = 0; change < 3 * Kept; ++change) {
        renames.push_back(Rename(fmt::format("Club {}", change)));
        replies.push_back(m_client.Send(renames.back()).text);
    }
    for (std::size_t change = renames.size() - Kept; change < renames.size(); ++change) {
        m_client.SignForGame(renames[change]);
        EXPECT_EQ(m_client.Send(renames[change]).text, replies[change]) << change;
    }
    EXPECT_EQ(ClubName(), fmt::format("Club {}", 3 * Kept - 1));

    m_server.reset();
    Server::Database database(m_folder / "server.sqlite");
    EXPECT_EQ(database.QueryOne("SELECT COUNT(*) FROM replies")->front().Long(), Kept);
}

// What a login costs the server: the tables, the same for every player of a version, are most of it.
TEST_F(GameServer, ALoginWithEveryTableCostsTheServerHardlyMoreThanOneWithout) {
    const std::int64_t version = LogIn()["balancing_version"].AsLong();
    const auto cost = [this](std::int64_t heldVersion) {
        const std::size_t before = OtherThreadsAllocations().value();
        const Json reply = m_client.Game("GET", "app/v1/users/login", {{"ignore_version", heldVersion}});
        EXPECT_TRUE(reply.Contains("user"));
        return OtherThreadsAllocations().value() - before;
    };
    if (!OtherThreadsAllocations()) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
    // The server's other work (its batched commits, its clock) may allocate during any one login, never less: the
    // fewest of some logins is what a login costs. A busy machine stretches each login over more of that work, so
    // pairs of logins are counted until the fewest come close, as they do on a quiet machine within a few.
    std::size_t without = std::numeric_limits<std::size_t>::max(), with = without;
    for (int pair = 0; pair < 5 || (pair < 200 && with >= without + 100); ++pair) {
        without = std::min(without, cost(version));
        with = std::min(with, cost(-1));
    }
    EXPECT_LT(with, without + 100) << without;
}

// A login whose player has a free place for a visitor draws on chance, whether one comes or not. When none comes it
// writes nothing, and is made once, beside the thread that runs every player's requests, which then does no more for it
// than for a wallet; a visitor who comes is made welcome there.
TEST_F(GameServer, ALoginThatMightHaveBroughtAVisitorIsMadeOnceBesideTheRunningThread) {
    const auto runningTime = [this](const std::function<bool()>& request) {
        // The fewest of a few, as the server's other work may fall within any one.
        auto fewest = std::chrono::nanoseconds::max();
        for (int repeat = 0; repeat < 8; ++repeat) {
            const auto before = m_server->RunningThreadTime();
            EXPECT_TRUE(request());
            fewest = std::min(fewest, m_server->RunningThreadTime() - before);
        }
        return fewest;
    };
    const auto login = [this] { return LogIn().Contains("user_cat_guest_list"); };
    const auto wallet = [this] { return Send("GET", "wallet").Contains("wallet"); };
    const auto visitors = [this] { return LogIn()["user_cat_guest_list"].Size(); };

    const std::size_t placesTaken = visitors();
    const int places = static_cast<int>(placesTaken) + 1;
    m_options.admin = true;
    RestartWithSettings({{"guest_cat_occurring_chance", 0.0}, {"max_guest_cats", places}});
    // A collection that a login takes a while to send.
    for (int cat = 0; cat < 100; ++cat) {
        Admin("debug_users/cats", {{"owner_id", m_client.userId}, {"new_cat", Json::Object{{"name", "Extra"}}}});
    }
    const auto freePlace = runningTime(login);
    const auto walletRead = runningTime(wallet);
    EXPECT_LT(freePlace, 3 * walletRead);
    EXPECT_EQ(visitors(), placesTaken);

    RestartWithSettings({{"guest_cat_occurring_chance", 1.0}, {"max_guest_cats", places}});
    EXPECT_EQ(visitors(), placesTaken + 1) << "a visitor who comes is welcome";
}

// A server with nothing to do empties its database's log, whose file would otherwise keep the most that it held.
TEST_F(GameServer, AQuietServerEmptiesItsDatabasesLog) {
    for (int change = 0; change < 20; ++change) m_client.Send(Rename(fmt::format("Club {}", change)));
    const auto log = m_folder / "server.sqlite-wal";
    EXPECT_GT(std::filesystem::file_size(log), 0U);
    // A couple of quiet seconds do it; the bound is for a machine too busy to run the server's threads on time.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (std::filesystem::file_size(log) > 0 && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(std::filesystem::file_size(log), 0U);
    EXPECT_EQ(ClubName(), "Club 19");
}

TEST_F(GameServer, EightPlayersAtOnceSeeNoErrors) {
    std::vector<std::jthread> players;
    for (int player = 0; player < 8; ++player) {
        players.emplace_back([this, player] {
            OutsideClient client(m_server->ConnectionFile());
            client.SignUp();
            client.Game("GET", "app/v1/users/login", {{"ignore_version", -1}});
            for (int round = 0; round < 5; ++round) {
                const std::string name = fmt::format("Club {} {}", player, round);
                EXPECT_EQ(client.Game("PATCH", "app/v1/users", Profile(name))["user"]["social_profile_name"], name);
            }
        });
    }
}

// A claim that pays once pays once however many of the player's sessions send it at the same moment: the daily reward,
// the starting kitten (each session choosing another) and a conversation's reward.
TEST_F(GameServer, AClaimSentByFourSessionsOfOnePlayerAtOncePaysOnce) {
    constexpr int Sessions = 4;
    std::vector<OutsideClient> twins(Sessions, m_client);
    for (OutsideClient& twin : twins) {
        twin.session.clear();
        const Json::Object login{{"platform", "android"}, {"type", "guid"}, {"token", m_client.token}};
        twin.session = twin.BackEnd("/user/login/login", {{"login", login}})["login"]["session_id"].AsString();
    }
    // The replies that were not refused.
    const auto race = [&](const std::string& path, const std::function<Json::Object(int)>& arguments) {
        std::vector<OutsideClient::Request> requests;
        for (int twin = 0; twin < Sessions; ++twin)
            requests.push_back(twins[twin].ForGame("POST", path, arguments(twin)));
        std::vector<Json> replies(Sessions);
        {
            std::vector<std::jthread> senders;
            for (int twin = 0; twin < Sessions; ++twin) {
                senders.emplace_back([&, twin] { replies[twin] = twins[twin].Send(requests[twin]).json; });
            }
        }
        std::erase_if(replies, [](const Json& reply) { return reply.Contains("error"); });
        return replies;
    };
    const auto coins = [this] { return Send("POST", "users/relogin")["wallet"]["soft_currency"].AsInt(); };
    const auto ownCats = [this] {
        const Json cats = Send("POST", "users/relogin")["cat_list"];
        return std::ranges::count_if(cats.Elements(), [](const Json& cat) { return cat["cat_type_id"] == 1; });
    };
    const int before = coins();
    const auto cats = ownCats();

    const auto daily = race("app/v1/daily_login/claim", [](int) { return Json::Object(); });
    ASSERT_EQ(daily.size(), 1u);
    const std::string kittens[] = {"KittenPebble", "KittenToffee", "KittenMochi", "KittenToffee"};
    EXPECT_EQ(race("app/v1/nuf/select_starting_cat", [&](int twin) { return Json::Object{{"cat_id", kittens[twin]}}; })
                  .size(),
              1u);
    const auto welcome =
        race("app/v1/conversations/reward", [](int) { return Json::Object{{"conversation_id", "coming_home"}}; });
    ASSERT_EQ(welcome.size(), 1u);

    EXPECT_EQ(ownCats(), cats + 1);
    EXPECT_EQ(coins(), before + daily[0]["received_reward"]["soft_currency"].IntOr(0) +
                           welcome[0]["received_convo_reward"]["soft_currency"].IntOr(0));
}

TEST(ServerDatabase, AnInnerTransactionIsUndoneAlone) {
    const Files::TemporaryFolder folder;
    Server::Database database(folder / "test.sqlite");
    database.RunScript("CREATE TABLE notes (text TEXT)");
    Server::Transaction outer(database);
    {
        const Server::Transaction inner(database);
        database.Execute("INSERT INTO notes VALUES (?)", {"undone"});
    }
    database.Execute("INSERT INTO notes VALUES (?)", {"kept"});
    outer.Commit();
    EXPECT_EQ(database.QueryOne("SELECT group_concat(text) FROM notes")->front().Text(), "kept");
}

TEST(ServerJson, RealsHaveAPointAndIntegersDoNot) {
    EXPECT_EQ(Server::WriteForClient(Json::Array{3, 3.0, 0.25f, Json::Object{{"a", -2.0f}}}),
              R"([3,3.0,0.25,{"a":-2.0}])");
    EXPECT_EQ(Json::Parse(Server::WriteForClient(1e30)), 1e30);
}

// A value written beforehand stands in a reply as the value itself would be written there.
TEST(ServerJson, AValueWrittenBeforehandIsWrittenAsTheValueWouldBe) {
    const std::vector<Json> values = {
        Json(R"({"c":[{"c":7,"p":"0.5:0:1"}],"n":"Caf\u00e9 \"Mochi\""})"),
        Json("\xc3\xa9\t\u200f\\"),
        Json::Array{-1, 0, std::numeric_limits<std::int64_t>::min(), true, nullptr, 2.0, -0.5f},
        Json::Object{{"a", Json::Object{{"b", Json::Array{}}}}, {"", ""}},
    };
    for (const Json& value : values) {
        const std::string written = Server::WriteForClient(value);
        const Json reply = Json::Object{{"before", 1}, {"value", Server::WrittenForClient(value)}, {"after", 2}};
        EXPECT_EQ(Server::WriteForClient(reply), R"({"before":1,"value":)" + written + R"(,"after":2})");
        EXPECT_EQ(reply.Dump(), R"({"before":1,"value":)" + written + R"(,"after":2})");
        EXPECT_EQ(Server::ParseStrictly(Server::WriteForClient(reply)).value()["value"], value);
    }
    EXPECT_EQ(Server::WriteForClient(
                  Json::Array{std::numeric_limits<std::int64_t>::min(), -1, std::numeric_limits<std::uint64_t>::max()}),
              "[-9223372036854775808,-1,18446744073709551615]");
}

}  // namespace
