/*
 * Records two attempts of one web request and one response, then checks which attempt the response
 * lands on. Attempts are found by the address of the web request, so a retry takes over the lookup
 * entry while the earlier attempt stays in the list.
 */
#include <gtest/gtest.h>

#include "engine/base/Clock.h"
#include "game/debug/NetworkTraffic.h"
#include "support/EngineTest.h"

namespace {

using namespace Online::NetworkManager;

class NetworkTraffic : public EngineTest {};

TEST_F(NetworkTraffic, ARetryOfTheSameWebRequestKeepsBothAttemptsAndCompletesTheLast) {
    Request request("Game", "7");
    const HttpRequest web{.method = "POST", .url = "http://server/app/v1/cats"};
    request.AddAttempt(web, "0123456789", {{"Content-Type", "application/json"}});
    request.AddAttempt(web, "{}", {});
    ASSERT_EQ(request.Attempts.size(), 2u);
    EXPECT_EQ(request.AttemptLookup.at(&web), request.Attempts[1]);
    EXPECT_EQ(request.URL, "http://server/app/v1/cats");
    EXPECT_EQ(request.Method, "POST");
    // Sizes count two bytes per character, so ten characters make 20.
    EXPECT_EQ(request.Attempts[0]->RequestSize(), 20u);
    EXPECT_NE(request.Attempts[0]->RequestHeaders.find("\"Content-Type\": \"application/json\""), std::string::npos);
    EXPECT_FALSE(request.Attempts[0]->StackTrace.empty());

    // The clock moves by hand between sending and response, which makes the duration exact.
    Clock::Advance(0.0019);
    request.LogResponse(web, {.result = HttpResponse::Result::Success, .status = 200, .body = "{\"ok\":1}"}, "");
    const Packet& first = *request.Attempts[0];
    const Packet& second = *request.Attempts[1];
    // The first attempt never got an answer and keeps its default code and time.
    EXPECT_EQ(first.HTTPCode, 0);
    EXPECT_EQ(first.ReceivedDT, DateTime{});
    EXPECT_EQ(second.HTTPCode, 200);
    EXPECT_EQ(second.ResponseData, "{\"ok\":1}");
    EXPECT_EQ(second.ResponseSize(), 16u);
    request.Attempts[1]->ResponseData = "{\"name\":\"\u0644\u064a\u0644\u0649\"}";
    EXPECT_EQ(second.ResponseSize(), 30u) << "fifteen characters, though the Arabic name takes eight bytes";
    EXPECT_EQ(second.Duration, 1) << "1.9 ms, cut to whole milliseconds";

    // A different object has a different address, so the lookup finds no attempt for it.
    const HttpRequest other;
    request.LogResponse(other, {.status = 500}, "lost");
    EXPECT_EQ(second.HTTPCode, 200) << "an unknown web request is ignored";
}

}  // namespace
