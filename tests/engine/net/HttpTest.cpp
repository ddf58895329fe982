/*
 * Sends requests to a web server on this machine and checks what the client reports of them. A
 * callback runs from Http::Poll and not from the waits before it, so the tests wait for activity,
 * poll, and then look at the reply. The fixture's /echo answers with what it was sent, while /slow
 * holds its request until the fixture goes, which gives a transfer that stays unfinished. The
 * time-out clock and the offline switch are static settings of Http, so they outlast a test unless
 * they are put back.
 */
#include "engine/net/Http.h"

#include <chrono>
#include <latch>

#include <gmock/gmock.h>

#include <openssl/evp.h>
#include <openssl/x509.h>

#include "support/EngineTest.h"
#include "support/LocalWebServer.h"

namespace {

using Result = HttpResponse::Result;

class HttpClient : public EngineTest {
protected:
    HttpClient() {
        // The body is the method, target and body joined by spaces, so a GET without a body ends
        // in a space: "GET /echo ".
        const auto echo = [](const httplib::Request& request, httplib::Response& response) {
            response.set_header("X-Seen", request.get_header_value("session"));
            response.set_content(request.method + " " + request.target + " " + request.body, "text/plain");
        };
        m_server.Get("/echo.*", echo).Put("/echo", echo);
        // Holds the server's handler until the latch opens, so a transfer to it can end only by a
        // time-out or another failure.
        m_server.Get("/slow", [this](const auto&, auto&) { m_release.wait(); });
        m_address = m_server.Start();
    }

    ~HttpClient() override {
        // A test's clock refers to one of its locals, which is gone by now; taking it back here
        // also covers a test that an ASSERT ended early.
        Http::CountTimeOutsOn({});
        // Has to come before the members are destroyed: a handler still waiting in /slow would
        // otherwise never return.
        m_release.count_down();
    }

    // Sends a request and polls until its callback has run. The callback must not run inside Send,
    // even for an address that fails at once. The loop has no limit of its own, so the request
    // must end by a reply, a failure or its time-out.
    static HttpResponse Exchange(HttpRequest request) {
        bool called = false;
        const auto transfer = Http::Send(std::move(request), [&](const auto&) { called = true; });
        EXPECT_FALSE(called || transfer->IsDone());
        while (!called) {
            Http::WaitForActivity(0.1f);
            Http::Poll();
        }
        return transfer->Response();
    }

    // Declared before the server, so it is destroyed after it, and a handler never waits on a
    // latch that is gone.
    std::latch m_release{1};
    LocalWebServer m_server;
    std::string m_address;
};

TEST_F(HttpClient, SendsTheAddressHeadersAndBodyAsTheyAre) {
    // A client that tidied addresses would drop the dot segment, escape the quotes and brackets,
    // or change the case of %2f.
    const std::string target = R"(/echo/../x?b={"a":[1]}&c=%2f%2F+)";
    EXPECT_EQ(Exchange({.url = m_address + target}).body, "GET " + target + " ");

    // The body holds a zero byte, so both lengths are given: 10 characters of "PUT /echo " and 3
    // of body make 13. The header is then asked for in lower case, though the server wrote X-Seen.
    const auto reply = Exchange({"PUT", m_address + "/echo", {{"session", "abc"}}, std::string("a\0b", 3)});
    EXPECT_EQ(reply.result, Result::Success);
    EXPECT_EQ(reply.body, std::string("PUT /echo a\0b", 13));
    EXPECT_EQ(reply.Header("x-seen"), "abc");
}

TEST_F(HttpClient, TellsAnErrorStatusFromAFailedConnection) {
    const auto missing = Exchange({.url = m_address + "/missing"});
    EXPECT_EQ(missing.result, Result::ProtocolError);
    EXPECT_EQ(missing.status, 404);

    EXPECT_TRUE(Exchange({.url = m_address + "/slow", .timeoutSeconds = 0.02f}).timedOut);
    // A port where no server is expected, a scheme that is not HTTP, and no address at all: there
    // is no status to report, so none may pass for a protocol error.
    for (const auto* url : {"http://127.0.0.1:1/", "file:///etc/hostname", ""}) {
        EXPECT_EQ(Exchange({.url = url}).result, Result::ConnectionError) << url;
    }
    // Sent as it is, the line break in the value would begin a second header, "c: d".
    EXPECT_EQ(Exchange({"GET", m_address + "/echo", {{"a", "b\r\nc: d"}}}).result, Result::ConnectionError);
}

TEST_F(HttpClient, TheTimeBetweenFramesCarriesAReplyWholeAndTheNextPollHandsItOver) {
    std::optional<std::string> body;
    const auto transfer = Http::Send({.url = m_address + "/echo"}, [&](const auto& reply) { body = reply.body; });
    // Ten frames' time at a time, until the reply has come whole however long a busy machine takes: the exchange waits
    // for the server rather than a frame for each step of it, and hands nothing over itself.
    bool carried = false;
    for (const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
         !carried && std::chrono::steady_clock::now() < giveUp;) {
        const auto start = std::chrono::steady_clock::now();
        // Without the second argument the call lasts until its end time even when the reply comes
        // early, and its result tells whether the transfer has been carried through.
        carried = Http::ExchangeUntil(start + std::chrono::milliseconds(160));
        EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(160));
        EXPECT_FALSE(body || transfer->IsDone());
    }
    ASSERT_TRUE(carried);

    Http::Poll();
    EXPECT_EQ(body, "GET /echo ");
}

TEST_F(HttpClient, AnExchangeUntilAnEndReturnsOnceAReplyHasComeAndLeavesItForThePoll) {
    const auto slow = Http::Send({.url = m_address + "/slow"});
    std::optional<std::string> body;
    const auto echo = Http::Send({.url = m_address + "/echo"}, [&](const auto& reply) { body = reply.body; });
    // Far beyond what a busy machine takes to answer: the echo's reply ends the wait, while the other is still out.
    using std::chrono::steady_clock;
    const auto end = steady_clock::now() + std::chrono::minutes(1);
    // False because /slow is still out, although the echo's reply has ended the wait.
    EXPECT_FALSE(Http::ExchangeUntil(end, true));
    EXPECT_LT(steady_clock::now(), end);
    EXPECT_FALSE(body || echo->IsDone());
    // Until the poll has handed it over, the ended transfer ends every such wait at once.
    EXPECT_FALSE(Http::ExchangeUntil(steady_clock::now() + std::chrono::minutes(1), true));

    Http::Poll();
    EXPECT_EQ(body, "GET /echo ");
    EXPECT_FALSE(slow->IsDone());
}

TEST_F(HttpClient, OnAClockOfItsOwnATimeOutWaitsForThatClockHoweverLongTheMachineTakes) {
    double seconds = 0;
    // The clock is read through a reference to the local, so setting the variable moves time for
    // the transfers.
    Http::CountTimeOutsOn([&seconds] { return seconds; });
    const auto late = Http::Send({.url = m_address + "/slow", .timeoutSeconds = 0.125f});
    const auto echo = Http::Send({.url = m_address + "/echo", .timeoutSeconds = 0.125f});
    // Four times its limit on the machine's clock, and nearly all of it on its own; and on until the echo has come
    // back, however long a busy machine takes to answer it.
    seconds = 0.1;
    const auto start = std::chrono::steady_clock::now();
    for (auto now = start;
         now < start + std::chrono::milliseconds(500) || (!echo->IsDone() && now < start + std::chrono::minutes(2));
         now = std::chrono::steady_clock::now()) {
        Http::WaitForActivity(0.01f);
        Http::Poll();
    }
    EXPECT_FALSE(late->IsDone());
    EXPECT_EQ(echo->Response().result, Result::Success);

    // 0.125 is exact in both float and double, so the clock now stands precisely at the limit.
    // Reaching it is enough, and a single poll ends the transfer.
    seconds = 0.125;
    Http::Poll();
    ASSERT_TRUE(late->IsDone());
    EXPECT_EQ(late->Response().result, Result::ConnectionError);
    EXPECT_TRUE(late->Response().timedOut);
    EXPECT_EQ(late->Response().error, "Request timeout");

    // Given back, the machine's clock ends a transfer at its limit again.
    Http::CountTimeOutsOn({});
    EXPECT_TRUE(Exchange({.url = m_address + "/slow", .timeoutSeconds = 0.02f}).timedOut);
}

/// A certificate for 127.0.0.1 that signs itself, so that no authority vouches for it.
struct SelfSignedCertificate {
    SelfSignedCertificate() {
        // X.509 counts versions from zero: 2 means version 3.
        X509_set_version(certificate.get(), 2);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
        // Both times are seconds from now: valid since a minute ago and for another hour, so the
        // dates give no reason to refuse it.
        X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
        X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
        X509_set_pubkey(certificate.get(), key.get());
        auto* name = X509_get_subject_name(certificate.get());
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        // An issuer equal to the subject makes it self-signed. The name still belongs to the
        // certificate and is not freed here.
        X509_set_issuer_name(certificate.get(), name);
        // Comes last, since the signature covers the fields set above.
        X509_sign(certificate.get(), key.get(), EVP_sha256());
    }

    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{EVP_EC_gen("P-256"), &EVP_PKEY_free};
    std::unique_ptr<X509, decltype(&X509_free)> certificate{X509_new(), &X509_free};
};

TEST_F(HttpClient, RefusesAPeerThatNoAuthorityVouchesFor) {
    // Declared before the server, so the key and certificate outlive it.
    const SelfSignedCertificate credentials;
    LocalSecureServer server(credentials.certificate.get(), credentials.key.get());
    bool served = false;
    server.Get("/secret", [&](const auto&, httplib::Response& response) {
        served = true;
        response.set_content("hello", "text/plain");
    });
    const auto address = server.Start();

    // Ten seconds leave room for the handshake, so that the failure comes from the certificate and
    // not from the time-out. The handler's flag then shows that the request was never served.
    const auto reply = Exchange({.url = address + "/secret", .timeoutSeconds = 10});
    EXPECT_EQ(reply.result, Result::ConnectionError);
    EXPECT_THAT(reply.error, testing::HasSubstr("certificate"));
    EXPECT_FALSE(served);
}

TEST_F(HttpClient, FailsEveryTransferWhileOffline) {
    const auto running = Http::Send({.url = m_address + "/slow"});
    Http::SetOffline(true);
    // The polls inside this exchange also end the transfer that was already running when the
    // switch was thrown.
    EXPECT_EQ(Exchange({.url = m_address + "/echo"}).result, Result::ConnectionError);
    EXPECT_EQ(running->Response().result, Result::ConnectionError);
    // Left on, the switch would fail the transfers of later tests too.
    Http::SetOffline(false);
    EXPECT_EQ(Exchange({.url = m_address + "/echo"}).result, Result::Success);
}

}  // namespace
