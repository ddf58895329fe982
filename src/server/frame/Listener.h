#pragma once

#include "server/frame/Exchange.h"

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace Server {

/// Accepts HTTP requests on the loopback address and hands each to a handler, on one of its own threads.
///
/// A few threads read the requests of the connections that each has accepted and write their replies, without ever
/// waiting on a peer; the handler's threads see only requests that have arrived whole. A client that sends slowly, or
/// not at all, therefore holds no more than its socket, and loses even that once its time for the head or the body has
/// run out. Sending a large reply costs the kernel's copy and its delivery to the peer, which one thread alone could
/// not keep up with for many logins at once.
class Listener {
public:
    using Handler = std::function<RawReply(const RawRequest&)>;
    /// Sends the reply to a request. Callable once, on any thread.
    using Respond = std::function<void(RawReply)>;
    /// Called on the reading thread, so it must return at once; `Respond` is called later, before the listener goes.
    using AsyncHandler = std::function<void(RawRequest, Respond)>;

    static constexpr std::size_t MaxBodyBytes = 1024 * 1024;
    static constexpr std::size_t MaxHeadBytes = 16 * 1024;
    /// From the connection to the end of the request's head. A game sends its request from its frame loop, so a
    /// long frame on a slow device can fall between its connection and its head; waiting clients are bounded by
    /// `MaxConnections`, not by this.
    static constexpr std::chrono::milliseconds HeadTime{10'000};
    /// From the end of the head to the end of the body.
    static constexpr std::chrono::milliseconds BodyTime{10'000};
    /// For the whole reply to be taken.
    static constexpr std::chrono::milliseconds ReplyTime{10'000};
    /// Beyond this many, a new connection takes the place of the one that has waited longest for its request. Far
    /// more than the players who may each have a request in hand while the server stalls for a moment, since a
    /// request being handled gives up its place to none, and a new connection is then turned away.
    static constexpr std::size_t MaxConnections = 4096;
    /// That read and write, each for its share of the connections.
    static constexpr int IoThreads = 2;

    /// Takes the port (0 picks a free one), or throws. Nothing is answered before `Start`.
    explicit Listener(int port);
    /// Lets the requests in progress finish.
    ~Listener();

    /// Hands each request to the handler on a thread of a pool of its own.
    void Start(Handler handler);
    /// Hands each request to the handler as soon as it has arrived, for a server that has threads of its own.
    void StartAsync(AsyncHandler handler);

    int Port() const { return m_port; }
    /// Such as "http://127.0.0.1:8080".
    std::string Address() const;

private:
    class Loop;

    int m_socket = -1;
    int m_port = 0;
    std::vector<std::unique_ptr<Loop>> m_loops;
};

}  // namespace Server
