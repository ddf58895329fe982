#pragma once

#include <optional>

#include "game/app/GameContext.h"
#include "game/gameserver/OnlineServicesManager.h"
#include "game/gameserver/ServerLink.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/gameserver/requests/IErrorPopups.h"
#include "server/LocalServer.h"
#include "support/CannedServer.h"
#include "support/NetworkTest.h"

/// Stands in for the error popups, and for the player who closes them.
class RecordedPopups : public VOSK::Online::IErrorPopups {
public:
    struct Shown {
        std::string name;
        ViewParams params;
    };

    Task<> Show(std::string popup, ViewParams params, WhenOpen whenOpen, std::string scopeMessage) override;
    Task<> Open(std::string popup, ViewParams params) override;

    std::vector<Shown> shown;
    /// While this is set, popups stay open.
    bool playerIsAway = false;
    /// Whether the player gives a call up where the popup offers it.
    bool playerGivesUp = false;
};

/// The game's online systems against the real local server, with its admin operations on. What the game server is asked
/// passes through `m_gameServer`, where a test can read it or queue another answer.
class OnlineTest : public NetworkTest {
protected:
    OnlineTest();

    /// Starts the systems, as a launch does. Build any other manager that should hear the login before this.
    void Launch(float requestTimeOut = 10);
    /// Launches, and runs until the player is logged in.
    void LogIn(float requestTimeOut = 10);
    /// Points a game at the back end and at `m_gameServer`.
    Files::Path WriteConnectionFile() const;
    /// Lets the real game server answer.
    Server::RawReply Forward(const Server::RawRequest& request) const;

    static OnlineServicesManager& Online() { return *GameContext::Instance()->OnlineServicesManager; }

    bool ServerIsWorking() const override { return m_server && m_server->RequestsInHand() > 0; }

    std::optional<Server::LocalServer> m_server;
    CannedServer m_gameServer;
    const std::shared_ptr<RecordedPopups> m_popups = std::make_shared<RecordedPopups>();
};
