#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/base/Json.h"

/// A blocking client for the local servers that shares no code with the game's, so that each checks the other. A
/// request is built and signed first and sent afterwards, which lets a test spoil or repeat it.
class OutsideClient {
public:
    struct Request {
        std::string method;
        std::string target;
        std::map<std::string, std::string> headers;
        std::string body;
    };

    struct Reply {
        /// 0 when nothing came back.
        int status = 0;
        std::string text;
        Json json;
    };

    explicit OutsideClient(std::filesystem::path connectionFile);
    /// Reads the file again, after the server has restarted on another port. The session stays.
    void Reconnect();

    /// Creates an account and logs it in to the back end. The game server has not seen the player yet.
    void SignUp();

    /// Carries the session when there is one, and "sent_at", the server's time as the client reckons it, unless the
    /// arguments give one; a null leaves it out.
    Request ForBackEnd(const std::string& path, Json::Object arguments = {}) const;
    /// `path` is such as "app/v1/cats/12". Each request takes the next sequence id.
    Request ForGame(const std::string& method, const std::string& path, const Json::Object& arguments = {});
    /// Gives a game request a new nonce and the signature to match.
    void SignForGame(Request& request) const;
    Reply Send(const Request& request) const;

    /// Sent again once, after taking the server's time, when refused for its own.
    Json BackEnd(const std::string& path, Json::Object arguments = {});
    Json Game(const std::string& method, const std::string& path, const Json::Object& arguments = {});

    int userId = 0;
    std::string token;
    std::string session;

private:
    std::string Key(const std::string& server) const;

    std::filesystem::path m_connectionFile;
    Json m_connection;
    /// The server's clock less this machine's, measured by the first request that needs it.
    mutable std::optional<std::int64_t> m_clockOffset;
    int m_nextSequenceId = 1;
};
