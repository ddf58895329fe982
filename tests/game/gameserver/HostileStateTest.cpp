// The fuzz target stops at the dispatcher. This goes on from there, into the managers that keep the player's state.

#include "game/gameserver/MessageDispatcher.h"
#include "game/model/VOSKUser.h"
#include "game/model/Wallet.h"
#include "support/OnlineTest.h"

namespace {

/// Calls `visit` once for each value inside `value` and each replacement, while that one stands in its place.
void ForEachDamage(Json& value, const Json::Array& replacements, const std::function<void()>& visit) {
    const Json original = value;
    for (const Json& replacement : replacements) {
        value = replacement;
        visit();
    }
    value = original;
    for (const auto& [key, member] : original.Members()) ForEachDamage(value[key], replacements, visit);
    // The entries of a list are alike, so one stands for all.
    if (value.IsArray() && value.Size() > 0) ForEachDamage(value.AsArray().front(), replacements, visit);
}

using HostileState = OnlineTest;

TEST_F(HostileState, NoValueInALoginReplyBreaksTheManagersForTheNextGoodOne) {
    LogIn();
    Json login;
    m_gameServer.Reply("/users/relogin", [&](const Server::RawRequest& request) {
        const Server::RawReply reply = Forward(request);
        login = Json::Parse(reply.body);
        return reply;
    });
    Await(Online().VOSKReLogin());
    const int coins = VOSKUser::Current()->Wallet()->Get(CurrencyType::Soft);
    const size_t cats = VOSKUser::Current()->OwnedCats().size();

    const Json hostile =
        Json::Parse(R"([null, true, "", "x", -1, 0, 2147483647, -9223372036854775807, 1e300, [], [null], {}])");
    int replies = 0;
    for (const auto& [key, original] : login.Members()) {
        Json reply = Json::Object{{key, original}};
        ForEachDamage(reply[key], hostile.AsArray(), [&] {
            VOSK::Online::MessageDispatcher::Instance()->OnMessageReceived(reply);
            RunFrames(1);
            ++replies;
        });
    }
    EXPECT_GT(replies, 500);
    Logged("");

    Await(Online().VOSKReLogin());
    EXPECT_EQ(VOSKUser::Current()->Wallet()->Get(CurrencyType::Soft), coins);
    EXPECT_EQ(VOSKUser::Current()->OwnedCats().size(), cats);
}

}  // namespace
