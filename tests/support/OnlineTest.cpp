/*
 * Runs the game's online systems in a test against a local server that keeps its data in the
 * test's folder. The game's own calls go to `m_gameServer`, which hands those without a queued
 * answer to Forward, and so to the real server. LogIn builds on Launch: it waits for the user,
 * asks for that user's remote config, then waits until the systems are ready.
 */
#include "support/OnlineTest.h"

#include "engine/base/DateTime.h"
#include "game/app/RemoteConfigManager.h"
#include "game/gameserver/requests/RetryPopupParams.h"
#include "lib/backend/core/identity/User.h"
#include "support/OutsideClient.h"

Task<> RecordedPopups::Show(std::string popup, ViewParams params, WhenOpen, std::string) {
    // Settled before the first wait, in the parameters the caller shares, so the answer is there
    // when the popup closes. It is true only if the player gives up and the popup allows it.
    if (const auto answer = std::dynamic_pointer_cast<RetryPopupParams>(params); answer && popup == "ConnectionError") {
        answer->UserSelectedContinue = playerGivesUp && answer->CanContinue;
    }
    shown.push_back({std::move(popup), std::move(params)});
    co_await NextFrame();
    co_await WaitWhile([this] { return playerIsAway; });
}

Task<> RecordedPopups::Open(std::string popup, ViewParams params) {
    shown.push_back({std::move(popup), std::move(params)});
    co_return;
}

OnlineTest::OnlineTest()
    : m_server(Server::Options{.dataDir = m_folder / "server",
                               .admin = true,
                               .clock = [] { return DateTime::UtcNow().ToUnixSeconds(); },
                               // The game comes to rest at the home.
                               .quietNewPlayers = true,
                               .consentUserActionType = "opt_out"}) {
    m_gameServer.Otherwise([this](const Server::RawRequest& request) { return Forward(request); });
}

Files::Path OnlineTest::WriteConnectionFile() const {
    Json connection = Json::Parse(Files::Read(m_folder / "server/connection.json").value());
    connection["game_url"] = m_gameServer.Address() + "/vosk";
    Files::Write(m_folder / "connection.json", connection.Dump());
    return m_folder / "connection.json";
}

void OnlineTest::Launch(float requestTimeOut) {
    VOSK::Online::ServerLink::UseConnectionFile(WriteConnectionFile());
    // Skipped when a test has built the player's systems itself, so they are not built twice.
    if (!GameContext::Instance()->VOSKUserManager) {
        Build("prefab: cats/CatSystems");
        Build("prefab: systems/Player");
    }
    Build(fmt::format("{{prefab: systems/Online, requestTimeOut: {}}}", requestTimeOut));
    Online().RequestManager()->ErrorHandler().SetPopups(m_popups);
}

void OnlineTest::LogIn(float requestTimeOut) {
    Launch(requestTimeOut);
    // A failed assertion leaves only this method, and the calling test goes on. The next call
    // needs the user's id, hence the wait.
    ASSERT_TRUE(PumpUntil([] { return Online().SolvaneUser() != nullptr; }));
    GameContext::Instance()->RemoteConfigManager->RequestRemoteConfig(
        std::to_string(Online().SolvaneUser()->SolvaneID));
    ASSERT_TRUE(PumpUntil([] { return Online().Ready(); }));
    PumpUntilQuiet();
}

Server::RawReply OnlineTest::Forward(const Server::RawRequest& request) const {
    OutsideClient::Request copy{request.method, request.target, {}, request.body};
    // The game's nonce and signature pass unchanged, so the real server checks what the game
    // itself signed.
    for (const char* name : {"game-version", "session", "versions", "sequence-id", "nonce", "rhash"}) {
        if (!request.Header(name).empty()) copy.headers[name] = request.Header(name);
    }
    const OutsideClient::Reply reply = OutsideClient(m_folder / "server/connection.json").Send(copy);
    return {reply.status, reply.text};
}
