/*
 * Checks that passing a saga node earns the achievement listed for it, and earns it once. Pass
 * hands the client a message as if the server had sent it, and Earned then asks the achievement
 * service what the user holds. The work between them is asynchronous, so the test pumps until
 * quiet before it reads the result.
 */
#include "game/debug/services/DebugServices.h"
#include "game/gameserver/MessageDispatcher.h"
#include "game/gameserver/OnlineServicesManager.h"
#include "game/progression/AchievementManager.h"
#include "lib/backend/services/AchievementService.h"
#include "support/OnlineTest.h"

namespace {

using Ombrel::Solvane::Services::AchievementService;

/// The back end defines an achievement for the last node of each chapter.
class Achievements : public OnlineTest {
protected:
    // The message goes straight to the dispatcher, so the game server does not learn of the pass.
    // A grade of 0 or more is a pass here, and -1 a failed photo.
    static void Pass(std::string_view nodeID, int grade) {
        VOSK::Online::MessageDispatcher::Instance()->OnMessageReceived(
            Json::Object{{"photo_node_submitted", Json::Object{{"node_id", nodeID}, {"highest_grade", grade}}}});
    }

    std::vector<std::string> Earned() {
        std::vector<std::string> names;
        for (const auto& achievement :
             Await(Online().GetSolvaneService<AchievementService>()->GetUserAchievements(true))) {
            names.push_back(achievement.Name);
        }
        return names;
    }
};

TEST_F(Achievements, AFirstPassOfANodeThatTheBackEndListsAwardsItOnce) {
    LogIn();
    PumpUntilQuiet();
    Pass("1_3", 0);
    Pass("1_10", -1);
    Pass("2_10", 0);
    PumpUntilQuiet();
    EXPECT_TRUE(Earned().empty()) << "a node without an achievement, a failed photo, and a pass the server never had";

    // The game server holds the first ten passes, which the game hears of only from the pass below.
    m_gameServer.Reply("/unlock", [this](const Server::RawRequest& request) {
        // The server still does the unlock, but the client receives an empty object and so learns
        // nothing from the reply.
        Forward(request);
        return Server::RawReply{.body = "{}"};
    });
    Await(VOSK::Online::GetService<VOSK::Online::VOSKDebugPhotoNodeService>()->UnlockNodes(10, false));
    Pass("1_10", 1);
    // A second pass with another grade must not add a second entry to the list.
    Pass("1_10", 0);
    PumpUntilQuiet();
    EXPECT_EQ(Earned(), std::vector<std::string>{"SagaMapNode-1_10"});
}

}  // namespace
