/*
 * Checks how services are made and found, and how incoming messages reach their handlers.
 * ServiceFactory maps an exact name and version to a constructor, and the running client then
 * finds its services by class, including by an abstract base. MessageDispatcher routes each key of
 * a reply to the handler registered for it. Both are reached through a shared Instance, so a
 * registration made in a test acts on that shared object.
 */
#include <typeindex>

#include "lib/backend/BackEndClientTest.h"
#include "lib/backend/core/ServiceFactory.h"
#include "lib/backend/core/TimeService.h"
#include "lib/backend/core/requests/MessageDispatcher.h"
#include "lib/backend/services/PurifyService.h"
#include "lib/backend/services/inbox/ARecipientInbox.h"
#include "lib/backend/services/inbox/DeprecatedMessagingServices.h"
#include "lib/backend/services/leaderboards/DeprecatedLeaderboardService.h"
#include "lib/backend/services/leaderboards/LeaderboardService.h"
#include "lib/backend/services/polls/PollService.h"

namespace {

using namespace Ombrel::Solvane;
using namespace Ombrel::Solvane::Services;

class ServiceRegistry : public BackEndClientTest {};

// Dereferencing inside typeid gives the class of the object itself and not of the pointer. A null
// pointer there would throw std::bad_typeid, so null is reported as the type of nullptr and can be
// compared like the rest.
std::type_index ClassOf(const OnlineService* service) {
    return service ? std::type_index(typeid(*service)) : std::type_index(typeid(nullptr));
}

std::type_index MadeFor(const std::string& service, const std::string& version) {
    // The made service is a temporary that ends with this statement; the type_index stays valid
    // without it.
    return ClassOf(ServiceFactory::Instance().ConstructService(service, version).get());
}

TEST_F(ServiceRegistry, EachServiceIsMadeForItsExactVersionAndFoundByItsClass) {
    EXPECT_EQ(MadeFor("Leaderboard", "1.0"), typeid(Deprecated::V1::LeaderboardService));
    EXPECT_EQ(MadeFor("Leaderboard", "1.1"), typeid(Deprecated::V1_1::LeaderboardService));
    EXPECT_EQ(MadeFor("Leaderboard", "2.0"), typeid(Leaderboard::LeaderboardService));
    // Versions are matched as exact text: "v2" does not stand for "2.0". An unknown pair gives
    // null instead of the nearest version.
    EXPECT_EQ(MadeFor("Leaderboard", "v2"), typeid(nullptr));
    EXPECT_EQ(MadeFor("ScoreSubmission", "1.0"), typeid(nullptr));

    struct OtherClock : TimeService {};
    // The new constructor is used the next time this name and version are asked for, which the
    // class of the result shows.
    ServiceFactory::Instance().RegisterServiceConstructor("Time", "1.0", [] { return std::make_shared<OtherClock>(); });
    EXPECT_EQ(MadeFor("Time", "1.0"), typeid(OtherClock));

    // The default list makes every service it names that has a class, in its order.
    EXPECT_TRUE(m_solvane->GetService<Deprecated::V1::LeaderboardService>());
    EXPECT_TRUE(m_solvane->GetService<PollService>());
    EXPECT_FALSE(m_solvane->GetService<PurifyService>());
    // Asking for an abstract class finds the concrete service that implements it, so callers need
    // not know which version is running.
    EXPECT_EQ(ClassOf(m_solvane->GetService<ARecipientInbox>()), typeid(Deprecated::V1_1::MessagingService));
    EXPECT_EQ(ClassOf(m_solvane->GetService<Leaderboard::ALeaderboardService>()),
              typeid(Deprecated::V1_1::LeaderboardService));

    // A path without a leading slash comes back as it was given, while the poll service puts its
    // own name and version in front.
    EXPECT_EQ(Users().GetServiceURL("no/leading/slash"), "no/leading/slash");
    EXPECT_EQ(m_solvane->GetService<PollService>()->GetServiceURL("all"), "/poll/v1.2/all");

    // A service that a feature adds later is started at once, and sends to its own path.
    Answer(R"({"purified_string": "A ***"})");
    EXPECT_EQ(Await(Service<PurifyService>().PurifyString("A rat")), "A ***");
    // The caller passes only the sentence; the replacement character "*" is filled in by the
    // service.
    EXPECT_EQ(LastSent(), R"(/purify/v1/string {"replacement_char":"*","sentence":"A rat"})");
}

TEST_F(ServiceRegistry, AKeyKeepsItsFirstHandlerWhichGetsOnlyValuesOfItsKind) {
    using Ombrel::RequestManager::MessageDispatcher;
    std::vector<std::string> calls;
    MessageDispatcher& dispatcher = MessageDispatcher::Instance();
    dispatcher.AddMessageHandler("list", MessageDispatcher::MessageListHandler([&](const Json::Array& value) {
                                     calls.push_back("list " + Json(value).Dump());
                                 }));
    // This registration comes second for "list" and is ignored, although it takes objects and the
    // first takes arrays. The kind of value plays no part in who owns a key.
    dispatcher.AddMessageHandler("list", MessageDispatcher::MessageHandler([&](const Json::Object& value) {
                                     calls.push_back("second " + Json(value).Dump());
                                 }));
    dispatcher.AddMessageObjectHandler("any", [&](const Json& value) { calls.push_back("any " + value.Dump()); });

    // In the first reply "list" is an object, which the array handler does not get, and "any" is
    // null, which is not passed on either. The second reply gives both calls, and "other" has no
    // handler and is skipped.
    for (const char* reply : {R"({"list": {"a": 1}, "any": null})", R"({"any": 3, "list": [1], "other": 2})"}) {
        dispatcher.OnMessageReceived(Json::Parse(reply));
    }
    EXPECT_THAT(calls, testing::ElementsAre("any 3", "list [1]"));
}

}  // namespace
