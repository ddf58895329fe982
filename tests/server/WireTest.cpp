#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/base/Strings.h"
#include "server/ServerTest.h"
#include "server/frame/Database.h"
#include "server/frame/Listener.h"
#include "server/frame/Sessions.h"

namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

/// A connection that a test holds open, to send whatever it likes, as slowly as it likes.
class RawConnection {
public:
    explicit RawConnection(int port) : m_socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
        EXPECT_EQ(connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    }
    RawConnection(RawConnection&& other) noexcept : m_socket(std::exchange(other.m_socket, -1)) {}
    ~RawConnection() {
        if (m_socket >= 0) close(m_socket);
    }

    void Send(std::string_view bytes) const { send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

    /// What comes back before the server closes, or before a second has passed.
    std::string Receive() const {
        const timeval limit{.tv_sec = 1, .tv_usec = 0};
        setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
        std::string received;
        std::array<char, 4096> buffer;
        for (ssize_t count = 0; (count = read(m_socket, buffer.data(), buffer.size())) > 0;) {
            received.append(buffer.data(), static_cast<std::size_t>(count));
        }
        return received;
    }

private:
    int m_socket;
};

class Wire : public ServerTest {
protected:
    Wire() : ServerTest(true) { LogIn(); }

    static constexpr const char* Purchase = "app/v1/buy_missing_costs/breeding_currency";

    static int Tickets(OutsideClient& player) {
        return player.Game("GET", "app/v1/wallet")["wallet"]["breeding_currency"].AsInt();
    }

    // The fastest of three reads, so that a busy machine's scheduler or disk is not taken for a server that keeps
    // others waiting: a held handler makes every one of them wait for its client's time-out, which is far longer
    // than `Quick`.
    std::chrono::milliseconds TimeOfARead() {
        auto fastest = std::chrono::milliseconds::max();
        for (int attempt = 0; attempt < 3; ++attempt) {
            const auto request = m_client.ForGame("GET", "app/v1/wallet");
            const auto start = SteadyClock::now();
            EXPECT_TRUE(m_client.Send(request).json.Contains("wallet"));
            fastest =
                std::min(fastest, std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - start));
        }
        return fastest;
    }

    // Well under the head's time-out, and far over what a loaded machine takes for a read.
    static constexpr std::chrono::milliseconds Quick = Server::Listener::HeadTime / 4;

    static Json::Object Profile(std::string_view name) {
        return {
            {"update_social_profile_details", true}, {"social_profile_name", name}, {"social_profile_icon_index", 1}};
    }
};

TEST_F(Wire, IdleAndTricklingClientsDoNotKeepOthersWaiting) {
    const auto started = SteadyClock::now();
    std::vector<RawConnection> idle;
    std::vector<RawConnection> trickling;
    for (int index = 0; index < 64; ++index) {
        idle.emplace_back(m_server->Port());
        trickling.emplace_back(m_server->Port());
        trickling.back().Send("P");
    }
    std::this_thread::sleep_for(100ms);
    EXPECT_LT(TimeOfARead(), Quick);

    // A byte a second, until the server has given up on them.
    for (const char byte : std::string_view("ATCH /vosk/app/v1/users HTTP/1.1\r\n")) {
        for (const RawConnection& connection : trickling) connection.Send({&byte, 1});
        EXPECT_LT(TimeOfARead(), Quick);
        if (SteadyClock::now() > started + Server::Listener::HeadTime + 1s) break;
        std::this_thread::sleep_for(1s);
    }
    EXPECT_TRUE(trickling.front().Receive().starts_with("HTTP/1.1 408"));
}

TEST_F(Wire, ABodyOverTheLimitIsRefusedAsSoonAsItsLengthIsKnown) {
    const RawConnection connection(m_server->Port());
    const auto start = SteadyClock::now();
    connection.Send("POST /vosk/app/v1/users HTTP/1.1\r\nContent-Length: 10000000\r\n\r\n0123456789");
    EXPECT_TRUE(connection.Receive().starts_with("HTTP/1.1 413"));
    // Not after the body's time-out, for which it would have waited otherwise.
    EXPECT_LT(SteadyClock::now() - start, Server::Listener::BodyTime / 4);
}

TEST_F(Wire, MalformedHeadsAreRefusedWithoutAnswering) {
    const std::pair<const char*, const char*> cases[] = {
        {"GARBAGE\r\n\r\n", "400"},
        {"BREW /vosk/ HTTP/1.1\r\n\r\n", "405"},
        {"POST /vosk/app/v1/users HTTP/1.1\r\n\r\n", "411"},
        {"POST /vosk/app/v1/users HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", "411"},
        {"POST /vosk/app/v1/users HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 3\r\n\r\n{}", "400"},
        {"POST /vosk/app/v1/users HTTP/1.1\r\nContent-Length: -2\r\n\r\n{}", "400"},
        {"GET /vosk/app/v1/users HTTP/1.1\r\nBad Name: 1\r\n\r\n", "400"},
    };
    for (const auto& [head, status] : cases) {
        const RawConnection connection(m_server->Port());
        connection.Send(head);
        EXPECT_TRUE(connection.Receive().starts_with(std::string("HTTP/1.1 ") + status)) << head;
    }
    const RawConnection huge(m_server->Port());
    huge.Send("GET /vosk/ HTTP/1.1\r\nX: " + std::string(20'000, 'x'));
    EXPECT_TRUE(huge.Receive().starts_with("HTTP/1.1 431"));
    EXPECT_LT(TimeOfARead(), Quick);
}

TEST_F(Wire, ACapturedRequestIsCarriedOutOnceWhateverSessionOrSequenceIdItIsSentWith) {
    Admin("debug_wallet", {{"Premium", 1000}, {"BreedingCurrency", 0}});
    OutsideClient other(m_server->ConnectionFile());
    other.SignUp();
    other.Game("GET", "app/v1/users/login", {{"ignore_version", -1}});
    const int othersTickets = Tickets(other);

    auto sale = m_client.ForGame("POST", Purchase, {{"count", 1}});
    const std::string reply = m_client.Send(sale).text;
    ASSERT_TRUE(Json::Parse(reply).Contains("wallet")) << reply;

    // Both are signed.
    auto captured = sale;
    captured.headers["sequence-id"] = "9999";
    EXPECT_EQ(m_client.Send(captured).json["error"], 5002);
    captured = sale;
    captured.headers["session"] = other.session;
    EXPECT_EQ(m_client.Send(captured).json["error"], 5002);
    captured.headers["sequence-id"] = "77";
    EXPECT_EQ(m_client.Send(captured).json["error"], 5002);

    // The client's own retry: a new nonce on the same sequence id.
    m_client.SignForGame(sale);
    EXPECT_EQ(m_client.Send(sale).text, reply);
    RestartServer();
    other.Reconnect();
    EXPECT_EQ(m_client.Send(sale).text, reply);

    EXPECT_EQ(Tickets(m_client), 1);
    EXPECT_EQ(Tickets(other), othersTickets);
}

TEST_F(Wire, ARequestIsRefusedAgainWithinItsSessionsWindowAndOnceItHasFallenOutOfIt) {
    using Server::Sessions;
    const auto read = m_client.ForGame("GET", "app/v1/wallet");
    EXPECT_TRUE(m_client.Send(read).json.Contains("wallet"));
    EXPECT_EQ(m_client.Send(read).json["error"], 5001);
    // A retry with a new nonce, as the client makes one, is a read made again; up to a bound.
    auto retry = read;
    for (int attempt = 1; attempt < Sessions::AttemptsPerRequest; ++attempt) {
        m_client.SignForGame(retry);
        ASSERT_TRUE(m_client.Send(retry).json.Contains("wallet")) << attempt;
    }
    m_client.SignForGame(retry);
    EXPECT_EQ(m_client.Send(retry).json["error"], 5001);

    // A change whose stored reply has gone, as the window slides past it.
    Admin("debug_wallet", {{"Premium", 1000}, {"BreedingCurrency", 0}});
    const auto sale = m_client.ForGame("POST", Purchase, {{"count", 1}});
    EXPECT_TRUE(m_client.Send(sale).json.Contains("wallet"));
    const auto inWindow = m_client.ForGame("GET", "app/v1/wallet");
    EXPECT_TRUE(m_client.Send(inWindow).json.Contains("wallet"));
    for (int request = 0; request < Sessions::NonceWindow; ++request) {
        ASSERT_TRUE(
            m_client.Game("PATCH", "app/v1/users", Profile(request % 2 == 0 ? "Even" : "Odd")).Contains("user"));
    }
    RestartServer();
    for (auto old : {read, sale, inWindow}) {
        EXPECT_EQ(m_client.Send(old).json["error"], 5001);
        m_client.SignForGame(old);
        EXPECT_EQ(m_client.Send(old).json["error"], 5001) << "with a new nonce";
    }
    EXPECT_EQ(Tickets(m_client), 1);

    // What a session keeps stays within its window.
    m_server.reset();
    Server::Database database(m_options.dataDir / "server.sqlite");
    EXPECT_EQ(database.QueryOne("SELECT MAX(kept) FROM (SELECT COUNT(*) AS kept FROM session_nonces GROUP BY session)")
                  ->front()
                  .Long(),
              Sessions::NonceWindow);
}

TEST_F(Wire, ARefusedRequestStillUsesUpItsNonce) {
    m_server->AdvanceClock(25 * 60 * 60);
    auto rename = m_client.ForGame("PATCH", "app/v1/users", Profile("Expired"));
    EXPECT_EQ(m_client.Send(rename).json["error"], 1004);
    EXPECT_FALSE(m_client.Game("POST", "app/v1/users/relogin").Contains("error"));
    EXPECT_EQ(m_client.Send(rename).json["error"], 5001);
    m_client.SignForGame(rename);
    EXPECT_EQ(m_client.Send(rename).json["user"]["social_profile_name"], "Expired");
}

TEST_F(Wire, TheBackEndCarriesOutASignedRequestOnce) {
    m_client.session.clear();
    const auto creation = m_client.ForBackEnd("/user/login/create", {{"login", Json::Object{{"type", "guid"}}}});
    const Json created = m_client.Send(creation).json;
    EXPECT_TRUE(created["user"].Contains("id")) << created.Dump();
    const Json again = m_client.Send(creation).json;
    EXPECT_FALSE(again.Contains("user"));
    EXPECT_EQ(again["error"]["code"], 1000);

    // A refusal keeps the nonce too.
    m_client.session = "unknown";
    const auto stranger = m_client.ForBackEnd("/user/alias", {{"alias", "Stranger"}});
    EXPECT_EQ(m_client.Send(stranger).json["error"]["code"], 1100);
    EXPECT_EQ(m_client.Send(stranger).json["error"]["code"], 1000);
    m_client.session.clear();
    EXPECT_TRUE(m_client.BackEnd("/time").Contains("utc"));
}

// A player's back-end request signs its session and is refused once that has ended, so its nonce is kept only as long
// as the session; a request without a session signs its time, and its nonce is kept as long as that would let it in.
TEST_F(Wire, TheBackEndKeepsAPlayersNoncesWhileTheirSessionLastsAndRefusesEveryReplay) {
    constexpr int Logins = 24, RequestsEach = 20;
    // The first login signs the server's start time itself: the client's own reckoning may already be a second on.
    const auto logIn = [this](std::optional<std::int64_t> sentAt = std::nullopt) {
        m_client.session.clear();
        const Json::Object login{{"type", "guid"}, {"token", m_client.token}};
        Json::Object arguments{{"login", login}};
        if (sentAt) arguments.Set("sent_at", *sentAt);
        const auto request = m_client.ForBackEnd("/user/login/login", std::move(arguments));
        m_client.session = m_client.Send(request).json["login"]["session_id"].AsString();
        return request;
    };
    const auto kept = [this] {
        Server::Database database(m_options.dataDir / "server.sqlite");
        return std::pair(
            database.QueryOne("SELECT COUNT(*) FROM session_backend_nonces")->front().Long(),
            database.QueryOne("SELECT COALESCE(SUM(LENGTH(hashes)), 0) / 8 FROM timed_nonces")->front().Long());
    };
    const auto firstLogin = logIn(StartTime);
    const auto firstRename = m_client.ForBackEnd("/user/alias", {{"alias", "First"}});
    EXPECT_EQ(m_client.Send(firstRename).json["alias"], "First");
    EXPECT_EQ(m_client.Send(firstRename).json["error"]["code"], 1000) << "while its session lasts";

    std::vector<std::pair<std::int64_t, std::int64_t>> counts;
    for (int login = 0; login < Logins; ++login) {
        logIn();
        for (int request = 0; request < RequestsEach; ++request) {
            ASSERT_TRUE(
                m_client.BackEnd("/user/alias", {{"alias", fmt::format("Club {}", request)}}).Contains("alias"));
        }
        counts.push_back(kept());
    }
    // The player keeps eight sessions: from the ninth login on, each ends the oldest and its nonces.
    for (int login = 8; login < Logins; ++login) {
        EXPECT_EQ(counts[login].first, 8 * RequestsEach) << login;
        EXPECT_EQ(counts[login].second - counts[login - 1].second, 1) << "only the login's own";
    }
    EXPECT_EQ(m_client.Send(firstRename).json["error"]["code"], 1100) << "once its session has ended";
    EXPECT_EQ(m_client.Send(firstLogin).json["error"]["code"], 1000) << "a login, within its time";
    RestartServer();
    EXPECT_EQ(m_client.Send(firstLogin).json["error"]["code"], 1000) << "after a restart";
    m_server->AdvanceClock(Server::Sessions::ClockWindow + 1);
    const Json late = m_client.Send(firstLogin).json;
    EXPECT_EQ(late["error"]["code"], 1102) << "a login, once its time has passed";
    EXPECT_EQ(late["error"]["utc"], StartTime + Server::Sessions::ClockWindow + 1);
    EXPECT_EQ(m_client.BackEnd("/user/alias", {{"alias", "Last"}})["alias"], "Last");
}

TEST_F(Wire, ASecondServerOnTheSameFolderIsRefusedInOneSentence) {
    try {
        const Server::LocalServer second(m_options);
        FAIL() << "Two servers started on one folder";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  fmt::format("Another server is already running on {}.", m_folder.GetPath().string()));
    }
    EXPECT_LT(TimeOfARead(), Quick);
}

// Only what a repeat needs is kept: the reply of a change, without the tables that any login is sent.
TEST_F(Wire, AThousandNewPlayersWithFullLoginsLeaveTheDatabaseSmall) {
    std::vector<std::jthread> players;
    for (int thread = 0; thread < 8; ++thread) {
        players.emplace_back([this] {
            OutsideClient player(m_server->ConnectionFile());
            for (int account = 0; account < 125; ++account) {
                player.SignUp();
                auto login = player.ForGame("GET", "app/v1/users/login", {{"ignore_version", -1}});
                const std::string reply = player.Send(login).text;
                EXPECT_TRUE(Strings::Contains(reply, "\"balancing_data\"")) << reply.substr(0, 200);
                if (account == 0) {
                    // A repeat of the login that made the player is still sent its tables.
                    player.SignForGame(login);
                    EXPECT_EQ(Json::Parse(player.Send(login).text), Json::Parse(reply));
                }
            }
        });
    }
    players.clear();
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.GetPath())) {
        if (entry.path().filename().string().starts_with("server.sqlite")) bytes += entry.file_size();
    }
    EXPECT_LT(bytes, 50u << 20);
    RecordProperty("database_kib", std::to_string(bytes >> 10));
}

std::string Counted(char mark, std::size_t bytes) {
    std::string text;
    for (std::size_t line = 0; text.size() < bytes; ++line) text += fmt::format("{}{}\n", mark, line);
    return text;
}

// A login's tables are sent from the one text that every login shares, before the reply's own part. A reply larger than
// the socket takes at once, sent to a client that is slow to read, arrives whole and in order all the same.
TEST(ServerListener, AReplyThatSharesItsStartArrivesWholeWhenReadSlowly) {
    const auto shared = std::make_shared<const std::string>(Counted('s', 6 << 20));
    const std::string own = Counted('o', 6 << 20);
    Server::Listener listener(0);
    listener.Start([&](const Server::RawRequest&) { return Server::RawReply{.body = own, .sharedStart = shared}; });

    for (const std::string& request : {"GET / HTTP/1.1\r\n\r\n", "GET /again HTTP/1.1\r\n\r\n"}) {
        const RawConnection slow(listener.Port());
        slow.Send(request);
        std::this_thread::sleep_for(100ms);
        const std::string received = slow.Receive();
        const std::size_t headEnd = received.find("\r\n\r\n");
        ASSERT_NE(headEnd, std::string::npos);
        EXPECT_TRUE(Strings::Contains(received.substr(0, headEnd),
                                      fmt::format("Content-Length: {}\r\n", shared->size() + own.size())));
        EXPECT_TRUE(received.substr(headEnd + 4) == *shared + own);
    }
}

// Five hundred players who each have a request in hand when the server stalls for a moment: every one of them is
// answered once it goes on, none turned away for the number of connections open.
TEST(ServerListener, ACrowdWhoseRequestsAreAllInHandIsAnsweredWhole) {
    constexpr std::size_t Crowd = 600;
    Server::Listener listener(0);
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<Server::Listener::Respond> held;
    listener.StartAsync([&](Server::RawRequest, Server::Listener::Respond respond) {
        const std::scoped_lock lock(mutex);
        held.push_back(std::move(respond));
        arrived.notify_one();
    });

    std::vector<RawConnection> crowd;
    for (std::size_t player = 0; player < Crowd; ++player) {
        crowd.emplace_back(listener.Port());
        crowd.back().Send("GET / HTTP/1.1\r\n\r\n");
    }
    {
        std::unique_lock lock(mutex);
        arrived.wait_for(lock, 20s, [&] { return held.size() == Crowd; });
        EXPECT_EQ(held.size(), Crowd);
        for (const auto& respond : held) respond(Server::RawReply{.body = "{}"});
    }
    std::size_t answered = 0;
    for (const RawConnection& connection : crowd) answered += connection.Receive().starts_with("HTTP/1.1 200");
    EXPECT_EQ(answered, Crowd);
}

TEST_F(Wire, ANameMustShowSomethingAndHideNothing) {
    using namespace std::string_literals;
    const std::string refused[] = {
        "\u200B\u200B",
        "\u00A0",
        "\u3000\u3000",
        "\uFEFF",
        " \u2060 ",
        "Tom\0cat"s,
        "Tom\u202Etac",
        "\u2067Tom",
        "Tom\uFDD0",
        "Tom\U0010FFFF",
        "Tom\x01",
        // Format characters, and combining marks with nothing of their own to sit on.
        "\U0001BCA0",
        "\u200B\u0301",
        "\u0301\u0301",
        "\u20DD",
        "\u20E3",
        "\u200E\u0301",
        // Private use, which no font of the game draws.
        "\uE000",
        "\U000F0000\u0301",
        "\U0010FFFD",
    };
    const Json before = LogIn()["user"]["social_profile_name"];
    for (const std::string& name : refused) {
        EXPECT_EQ(m_client.Game("PATCH", "app/v1/users", Profile(name))["error"], 1003) << name;
        EXPECT_EQ(m_client.BackEnd("/user/alias", {{"alias", name}})["error"]["code"], 70001) << name;
    }
    EXPECT_EQ(LogIn()["user"]["social_profile_name"], before);
    // A direction mark is dropped, wherever it stands.
    const std::pair<std::string, std::string> kept[] = {
        {"Chat\u00A0Noir", "Chat\u00A0Noir"},
        {"\U0001F43E", "\U0001F43E"},
        {"e\u0301\u20DD", "e\u0301\u20DD"},
        {"\u0642\u0637\u0629\u200F", "\u0642\u0637\u0629"},
        {"\u0642\u061C\u0637\u0629", "\u0642\u0637\u0629"},
        {"Tom\u200Ecat", "Tomcat"},
        // Rude words are masked as the game's filter masks them, whether or not it did before the name was sent.
        {"Damn cats!", "**** cats!"},
        {"D\u200Eamn cats", "**** cats"},
        {"**** cats!", "**** cats!"},
        {"Classic Peacock", "Classic Peacock"},
    };
    for (const auto& [name, shown] : kept) {
        EXPECT_EQ(m_client.Game("PATCH", "app/v1/users", Profile(name))["user"]["social_profile_name"], shown);
        EXPECT_EQ(m_client.BackEnd("/user/alias", {{"alias", name}})["alias"], shown);
    }
}

}  // namespace
