#pragma once

#include "server/LocalServer.h"
#include "support/CannedServer.h"

/// Stands between the game and a real local server's back end, so that a test can hold, spoil or count its answers.
/// What `relay` has not been told to answer otherwise goes on to the back end.
class BackEndRelay {
public:
    explicit BackEndRelay(const Server::LocalServer& server);

    /// The server's answer to a request, with its own address replaced by the relay's.
    Server::RawReply Forward(const Server::RawRequest& request) const;
    /// A connection file like the server's, but with the back end at the relay. Returns its path.
    std::filesystem::path WriteConnectionFile(const std::filesystem::path& path) const;

    CannedServer relay;

private:
    const Server::LocalServer& m_server;
};
