/*
 * Puts a canned server between the game and a local server's back end. A request with no answer
 * queued on `relay` is copied, sent to the real server and its reply handed back with the address
 * rewritten, so that the game's later calls come to the relay too.
 */
#include "support/BackEndRelay.h"

#include "engine/base/Files.h"
#include "engine/base/Strings.h"
#include "support/OutsideClient.h"

BackEndRelay::BackEndRelay(const Server::LocalServer& server) : m_server(server) {
    relay.Otherwise([this](const Server::RawRequest& request) { return Forward(request); });
}

Server::RawReply BackEndRelay::Forward(const Server::RawRequest& request) const {
    OutsideClient::Request copy{request.method, request.target, {}, request.body};
    copy.headers.insert(request.headers.begin(), request.headers.end());
    // The copy is a new request to another address: the old host named the relay.
    for (const char* ownHeader : {"host", "content-type", "content-length"}) copy.headers.erase(ownHeader);
    const auto reply = OutsideClient(m_server.ConnectionFile()).Send(copy);
    // The back end names its own address, and the game would go straight there.
    const std::string direct = fmt::format("http://127.0.0.1:{}", m_server.Port());
    // Status and text alone are carried over; the reply's type stays at its default.
    return {reply.status, Strings::Replace(reply.text, direct, relay.Address())};
}

std::filesystem::path BackEndRelay::WriteConnectionFile(const std::filesystem::path& path) const {
    Json connection = Json::Parse(Files::Read(m_server.ConnectionFile()).value());
    connection["backend_url"] = relay.Address();
    Files::Write(path, connection.Dump());
    return path;
}
