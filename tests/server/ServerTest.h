#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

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

    /// Restarts the server on the content's balancing data with these settings changed for every kind of client.
    void RestartWithSettings(const Json::Object& changes) {
        RestartWithBalancing([&](Json& exported) {
            for (Json& group : exported["balancing_settings"].AsArray()) {
                for (Json& set : group["ab_versions"].AsArray()) {
                    for (const auto& [key, value] : changes) set["balancing_settings"][key] = value;
                }
            }
        });
    }

    /// Restarts the server on the content's balancing data as `change` leaves it: its "balancing_data" holds each
    /// table's rows of every version.
    void RestartWithBalancing(const std::function<void(Json& exported)>& change) {
        Json exported = Json::Parse(Files::Read(Files::ContentFolder() / "server/balancing.json").value_or(""));
        change(exported);
        m_options.balancingFile = m_folder.GetPath() / "balancing.json";
        ASSERT_TRUE(Files::Write(m_options.balancingFile, exported.Dump()));
        RestartServer();
    }

    Json LogIn() { return m_client.Game("GET", "app/v1/users/login", {{"ignore_version", -1}}); }

    /// A packed photo that shows these cats and each prop in the furniture spot given beside it, as the studio records
    /// them; `tag` tells one photo from another that shows the same.
    static std::string PhotoRecord(const std::vector<int>& cats,
                                   const std::vector<std::pair<int, int>>& spotsAndProps = {},
                                   std::string_view tag = "") {
        Json record = Json::Object{{"tag", std::string(tag)}, {"c", Json::Array()}, {"f", Json::Array()}};
        for (const int cat : cats) record["c"].Append(Json::Object{{"c", cat}});
        for (const auto& [spot, prop] : spotsAndProps) record["f"].Append(Json::Object{{"s", spot}, {"p", prop}});
        return record.Dump();
    }

    /// The genes that a photo's record gives a cat of a login's "cat_list", by which others' games draw it.
    static Json GenesShown(const Json& cat) {
        const Json genes = Json::Parse(cat["genes"].AsString());
        return Json::Object{{"p", genes["pattern"]},
                            {"e", genes["eyes"]},
                            {"b", genes["body"]},
                            {"pc", genes["primary_colour"]},
                            {"sc", genes["secondary_colour"]},
                            {"per", genes["personality"]}};
    }

    /// A player's request to the game server.
    Json Send(const std::string& method, const std::string& path, const Json::Object& arguments = {}) {
        return m_client.Game(method, "app/v1/" + path, arguments);
    }

    /// An admin operation that sets the scene, so it must succeed.
    Json Admin(const std::string& path, const Json::Object& arguments) {
        Json reply = m_client.Game("POST", "admin/v1/" + path, arguments);
        EXPECT_FALSE(reply.Contains("error")) << reply.Dump();
        return reply;
    }

    const Files::TemporaryFolder m_folder;
    Server::Options m_options;
    std::optional<Server::LocalServer> m_server;
    OutsideClient m_client;
};
