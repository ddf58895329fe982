#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>

#include "server/frame/Listener.h"

/// A server on a real socket that answers what the test has told it to, and remembers what it was asked.
class CannedServer {
public:
    using Responder = std::function<Server::RawReply(const Server::RawRequest&)>;

    CannedServer();
    ~CannedServer();

    std::string Address() const { return m_listener.Address(); }

    /// Queues the answer to one request whose path ends like this.
    void Reply(const std::string& pathEnd, std::string body, int status = 200, std::string type = "application/json");
    void Reply(const std::string& pathEnd, Responder responder);
    /// Answers every request for which nothing is queued. Until it is set they get "{}".
    void Otherwise(Responder responder);
    /// For a responder that never answers: returns when the server is going.
    Server::RawReply Stall();

    /// Oldest first.
    std::vector<Server::RawRequest> Requests(std::string_view pathEnd = {}) const;

private:
    Server::RawReply Answer(const Server::RawRequest& request);

    mutable std::mutex m_mutex;
    std::condition_variable m_closed;
    bool m_isClosing = false;
    std::deque<std::pair<std::string, Responder>> m_queued;
    Responder m_otherwise;
    std::vector<Server::RawRequest> m_requests;
    Server::Listener m_listener{0};
};
