/*
 * Tests the request layer that the services stand on, from judging a reply to keeping the
 * connection and the server's time. Most tests queue replies on a canned server, start a request
 * and pump frames until it ends, then compare the response with what the server received.
 * Connection, pause state and clock are moved by hand, so waits of several seconds are simulated.
 * The last test needs no server and checks the address rule alone.
 */
#include "device/desktop/DesktopConnectivity.h"
#include "engine/base/Clock.h"
#include "engine/base/Crypto.h"
#include "engine/scene/Frame.h"
#include "lib/backend/BackEndClientTest.h"
#include "lib/backend/core/CoreObjectManager.h"
#include "lib/backend/core/SolvaneRequestManager.h"
#include "lib/backend/core/TimeService.h"

namespace {

using namespace Ombrel;
using namespace Ombrel::RequestManager;
using Solvane::Services::TimeService;
using Options = Request::Options;

class BackEndRequests : public BackEndClientTest {
protected:
    static Task<Response> Post(Options options = Options::None) {
        return Solvane::CoreObjectManager::ServerConnection()->PostAsync({"/ping", options, {{"a", 1}}});
    }
};

// Success needs status 200 and a body that parses as JSON without an error entry. A numeric error
// code is passed on, while the string "1150", an error that is no object, broken JSON and a bad
// status all end as 1000.
TEST_F(BackEndRequests, OnlyAReplyThatReportsNoFailureSucceeds) {
    const std::tuple<const char*, int, bool, int> cases[] = {
        {R"({"a": 1})", 200, true, 0},
        {"[1]", 200, true, 0},
        {R"({"error": {"code": 30010, "message": "No"}})", 200, false, 30010},
        {R"({"error": {"code": "1150", "message": "No"}})", 200, false, 1000},
        {R"({"error": "No"})", 200, false, 1000},
        {"<html>", 200, false, 1000},
        {R"({"a": )", 200, false, 1000},
        {"", 500, false, 1000},
        {"{}", 404, false, 1000},
    };
    for (const auto& [body, status, succeeds, code] : cases) {
        // The replies are declared as plain text, so the verdict has to come from the status and
        // the body.
        m_server.Reply("/ping", body, status, "text/plain");
        const Response response = Await(Post());
        EXPECT_EQ(response->IsSuccessful(), succeeds) << body;
        EXPECT_EQ(response->Status()->ResponseErrorCode, code) << body;
    }
    // One request per case: none of these failures is retried by itself.
    EXPECT_EQ(m_server.Requests().size(), std::size(cases));
}

TEST_F(BackEndRequests, TheOptionsDecideWhatIsSentAndWhether) {
    Await(Post(Options::RequireAuth | Solvane::SolvaneRequestOptions::NoVerification));
    EXPECT_EQ(m_server.Requests().back().body, R"({"a":1,"session_id":"session"})");

    // Not awaited yet, so this request is still under way when the next one asks to be the only
    // one and is refused with an empty response.
    const Task<Response> first = Post();
    EXPECT_FALSE(Await(Post(Options::OneAtATime)));
    Await(first);

    // A request that is refused must not stay in the way of later ones.
    Users().Logout();
    EXPECT_THROW(Await(Post(Options::RequireAuth)), Solvane::NotAuthenticated);
    EXPECT_TRUE(Await(Post(Options::OneAtATime)));
    // The authenticated post, the first plain one and the last one were sent; the two refused ones
    // were not.
    EXPECT_EQ(m_server.Requests().size(), 3u);
}

TEST_F(BackEndRequests, AnotherBackEndCanRetryAndReadByQuery) {
    // Answers both kinds of error with a retry, so the failed first attempt is repeated without
    // anyone being asked.
    struct Persistent : ARequestErrorHandler {
        Task<ErrorResponses> ShowNetworkErrorAsync(const Request&, const AResponse&) override {
            return Verdict(ErrorResponses::Retry);
        }
        Task<ErrorResponses> ShowUnhandledErrorAsync(const Request&, const AResponse&) override {
            return Verdict(ErrorResponses::Retry);
        }
    };
    const auto manager =
        std::make_shared<ARequestManager>(m_server.Address(), "abc", "  ", std::make_shared<Persistent>());
    manager->RequestTimeout = 15;
    // The two replies are served in order: the 503 fails the first attempt and the 200 ends the
    // second.
    m_server.Reply("/find", "", 503);
    m_server.Reply("/find", "bytes", 200, "application/json; charset=utf-8");
    const Response response =
        Await(manager->SendRequestAsync(ARequestManager::HttpMethod::GET, {"/find", Options::None, {{"q", "x y&z"}}}));
    EXPECT_EQ(response->ResponseData(), "bytes");
    // The second attempt gets 23 seconds against a base of 15, so the timeout grows with a retry.
    EXPECT_EQ(Logged("Attempt #2 for /find (Timeout: 23s)"), 1);

    const Server::RawRequest sent = m_server.Requests().back();
    EXPECT_EQ(sent.target, "/find?q=x%20y%26z");
    // The signature covers the encoded target followed by the nonce header. The key is given with
    // its length of 3 because it ends in a zero byte, which a plain C string would lose.
    EXPECT_EQ(sent.Header("rhash"), Crypto::ToHex(Crypto::HmacSha256(std::string("AB\0", 3),
                                                                     sent.target + std::string(sent.Header("nonce")))));
}

TEST_F(BackEndRequests, AHandshakeRedirectsOnlyToASafeAddress) {
    // Plain HTTP to another host is refused, and the connection does not become ready on its old
    // address either.
    Answer(R"({"address": "http://example.com"})");
    Await(m_solvane->Connect());
    EXPECT_FALSE(m_solvane->IsReady());
    EXPECT_EQ(Logged("Refused a redirect"), 1);

    CannedServer other;
    // The second server's address is accepted, and the ping that follows must arrive there and not
    // at the first one.
    Answer(fmt::format(R"({{"address": "{}"}})", other.Address()));
    Await(m_solvane->Connect());
    EXPECT_TRUE(m_solvane->IsReady());
    Await(Post());
    EXPECT_EQ(other.Requests("/ping").size(), 1u);
}

TEST_F(BackEndRequests, ItReconnectsByItselfButNoSoonerThanTenSecondsAfterTheLastTry) {
    // An empty address asks for no redirect, so the handshake succeeds where it is. Otherwise
    // serves this reply to the later handshake too.
    m_server.Otherwise([](const auto&) { return Server::RawReply{.body = R"({"address": ""})"}; });
    Await(m_solvane->Connect());
    Device::DesktopConnectivity::Instance().SetConnected(false);
    RunFrames();
    EXPECT_FALSE(m_solvane->IsReady());

    Device::DesktopConnectivity::Instance().SetConnected(true);
    // The ten-second wait is bracketed: still not ready after 9.5 seconds, ready within one more.
    EXPECT_FALSE(PumpUntil([&] { return m_solvane->IsReady(); }, 9.5));
    EXPECT_TRUE(PumpUntil([&] { return m_solvane->IsReady(); }, 1));
    // The first handshake and one reconnect, so no extra tries were made during the wait.
    EXPECT_EQ(m_server.Requests("/handshake").size(), 2u);
}

TEST_F(BackEndRequests, ServerTimeKeepsItsOffsetWhileItsTrustRisesAndFalls) {
    using enum TimeService::Reliability;
    TimeService& time = Service<TimeService>();
    time.Synchronise(false);
    PumpUntilQuiet();
    EXPECT_EQ(time.ServerTimeReliability(), NoTime);

    // The local clock ends up about 0.4 seconds past StartTime while the server reports 91 past
    // it. The gap of about 90.6 is held as 90 whole seconds.
    Clock::Advance(0.4);
    Answer(fmt::format(R"({{"utc": {}}})", StartTime + 91));
    time.Synchronise(false);
    PumpUntilQuiet();
    EXPECT_EQ(time.LocalToServerOffsetRaw(), 90);
    time.Synchronise(false);
    // Once the time is known, a synchronisation with false sends nothing.
    EXPECT_EQ(Http::PendingCount(), 0);

    Frame::SetPaused(true);
    EXPECT_EQ(time.ServerTimeReliability(), TimeUnreliableLostFocus);
    // Resuming does not make the time reliable again by itself: without a new time from the server
    // it counts as disconnected. The offset of 90 outlives both changes, so a current time can
    // still be computed.
    Frame::SetPaused(false);
    PumpUntilQuiet();
    EXPECT_EQ(time.ServerTimeReliability(), TimeUnreliableDisconnected);
    EXPECT_EQ(time.ComputedCurrentServerTimeRaw(), StartTime + 90);
}

TEST(Transport, PlainHttpStaysOnThisMachine) {
    // HTTPS is accepted for any host shown, plain HTTP just for this machine by name, IPv4 or
    // IPv6, and the scheme may be in capitals.
    for (const char* url :
         {"https://example.com", "http://127.0.0.1:80/vosk", "HTTP://localhost", "http://[::1]:1?q"}) {
        EXPECT_TRUE(Transport::IsSafeAddress(url)) << url;
    }
    for (const char* url : {"http://example.com", "http://127.0.0.1.example.com", "http://localhost:80@example.com",
                            "http://[::1", "file:///etc/passwd", "example.com", ""}) {
        EXPECT_FALSE(Transport::IsSafeAddress(url)) << url;
    }
}

}  // namespace
