/*
 * Answers requests from the listener with what the test has prepared. Each request is recorded,
 * then given the first queued responder that fits its path, or else the fallback. The mutex guards
 * the queue, the fallback, the record and the closing flag, which the test and the listener's
 * handler share.
 */
#include "support/CannedServer.h"

using Server::RawReply;
using Server::RawRequest;

CannedServer::CannedServer() : m_otherwise([](const RawRequest&) { return RawReply{.body = "{}"}; }) {
    m_listener.Start([this](const RawRequest& request) { return Answer(request); });
}

// Wakes every stalled responder, then lets go of the lock they need to return. The listener is
// declared last and so destroyed first, while the mutex and queue still exist.
CannedServer::~CannedServer() {
    const std::scoped_lock lock(m_mutex);
    m_isClosing = true;
    m_closed.notify_all();
}

void CannedServer::Reply(const std::string& pathEnd, std::string body, int status, std::string type) {
    Reply(pathEnd, [reply = RawReply{status, std::move(body), std::move(type)}](const RawRequest&) { return reply; });
}

void CannedServer::Reply(const std::string& pathEnd, Responder responder) {
    const std::scoped_lock lock(m_mutex);
    m_queued.emplace_back(pathEnd, std::move(responder));
}

void CannedServer::Otherwise(Responder responder) {
    const std::scoped_lock lock(m_mutex);
    m_otherwise = std::move(responder);
}

RawReply CannedServer::Stall() {
    std::unique_lock lock(m_mutex);
    m_closed.wait(lock, [this] { return m_isClosing; });
    return {.status = 503};
}

std::vector<RawRequest> CannedServer::Requests(std::string_view pathEnd) const {
    const std::scoped_lock lock(m_mutex);
    std::vector<RawRequest> matches;
    std::ranges::copy_if(m_requests, std::back_inserter(matches),
                         [pathEnd](const RawRequest& request) { return request.Path().ends_with(pathEnd); });
    return matches;
}

RawReply CannedServer::Answer(const RawRequest& request) {
    std::unique_lock lock(m_mutex);
    m_requests.push_back(request);
    Responder responder = m_otherwise;
    // The earliest entry wins, not the closest: with "/a" queued before "/x/a", a request for
    // "/x/a" uses up "/a".
    const auto queued =
        std::ranges::find_if(m_queued, [&request](const auto& entry) { return request.Path().ends_with(entry.first); });
    if (queued != m_queued.end()) {
        responder = std::move(queued->second);
        m_queued.erase(queued);
    }
    // Unlocked before the call, as a responder may wait in `Stall`, which takes this same mutex.
    lock.unlock();
    return responder(request);
}
