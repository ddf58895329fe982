#pragma once

#include <optional>

#include <gtest/gtest.h>

#include "engine/base/Files.h"
#include "server/LocalServer.h"
#include "support/OutsideClient.h"

/// A real server on a folder of its own, with a clock that stands still and one player who has an account.
class ServerTest : public testing::Test {
protected:
    static constexpr int64_t StartTime = 1'767'225'600;

    explicit ServerTest(bool admin = false)
        : m_options{.dataDir = m_folder.GetPath(), .admin = admin, .clock = [] { return StartTime; }},
          m_server(m_options),
          m_client(m_server->ConnectionFile()) {
        m_client.SignUp();
    }

    void RestartServer() {
        m_server.emplace(m_options);
        m_client.Reconnect();
    }

    Json LogIn() { return m_client.Game("GET", "app/v1/users/login", {{"ignore_version", -1}}); }

    const Files::TemporaryFolder m_folder;
    Server::Options m_options;
    std::optional<Server::LocalServer> m_server;
    OutsideClient m_client;
};
