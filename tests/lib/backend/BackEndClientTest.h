/*
 * Gives back-end tests a real client talking to a local server that replies with prepared texts.
 * The server's address goes into the configuration before the manager is created, and a user is
 * then made current directly, without a login request. A test queues its replies, awaits a service
 * call, and checks the result, the current user or the text that was sent.
 */
#pragma once

#include <gmock/gmock.h>

#include "lib/backend/core/ConnectionConfig.h"
#include "lib/backend/core/SolvaneManager.h"
#include "lib/backend/core/identity/UserService.h"
#include "lib/core/config/ConfigManager.h"
#include "support/CannedServer.h"
#include "support/NetworkTest.h"

/// The back end's client with its default services, against canned replies, with player 42 signed in.
class BackEndClientTest : public NetworkTest {
protected:
    BackEndClientTest() { Start(); }

    void Start() {
        using namespace Ombrel::Solvane;
        const auto config = std::make_shared<ConnectionConfig>();
        config->ServerURL = m_server.Address();
        Ombrel::Core::ConfigManager::Instance()->SetConfig(config);
        m_solvane = SceneObject::Create("Solvane")->AddComponent<SolvaneManager>();

        // Set without any traffic, so a test can start from an empty list of requests and still
        // have a user and session.
        const auto user = std::make_shared<User>("guid", "g", "stored-token");
        user->SolvaneID = 42;
        user->SessionID = "session";
        Users().SetCurrentUser(user);
    }

    template <class T>
    T& Service() {
        // The service is created on first use and then shared, so the reference leads to the same
        // object that the client itself uses.
        return *m_solvane->GetOrAddService<T>();
    }
    Ombrel::Solvane::Services::UserService& Users() { return Service<Ombrel::Solvane::Services::UserService>(); }

    /// The answer to the next request.
    void Answer(std::string body) { m_server.Reply("", std::move(body)); }

    /// The last request's path and arguments, without those that every envelope has.
    std::string LastSent() const {
        // Needs at least one request to have been sent, since back() on an empty list is
        // undefined.
        const Server::RawRequest request = m_server.Requests().back();
        const Json body = Json::Parse(request.body);
        // Some calls wrap their arguments in "msg" and others send them at the top level. Both
        // come out in the same form here.
        Json::Object arguments = body.Contains("msg") ? body["msg"].AsObject() : body.AsObject();
        for (const char* key : {"session_id", "app_version", "nonce", "sent_at"}) arguments.Remove(key);
        return request.target + " " + Json(arguments).Dump();
    }

    /// A user record as the back end sends it.
    static std::string UserRecord(int id, std::string_view type = "guid") {
        return fmt::format(R"({{"id": {}, "name": "n", "alias": "a", "hasapp": true,
                               "services": [{{"type": "{}", "id": "g", "token": "t", "primary": true}}]}})",
                           id, type);
    }
    static std::string LoginReply(int id, std::string_view type = "guid") {
        // The session id is built from the user's id: LoginReply(7) gives "s7".
        return fmt::format(R"({{"login": {{"user": {}, "session_id": "s{}"}}}})", UserRecord(id, type), id);
    }

    CannedServer m_server;
    Handle<Ombrel::Solvane::SolvaneManager> m_solvane;
};
