#pragma once

#include "server/frame/Exchange.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace httplib {
class Server;
}

namespace Server {

/// Accepts HTTP requests on the loopback address and hands each to a handler, on one of its own threads.
class Listener {
public:
    using Handler = std::function<RawReply(const RawRequest&)>;

    static constexpr std::size_t MaxBodyBytes = 1024 * 1024;

    /// Takes the port (0 picks a free one), or throws. Nothing is answered before `Start`.
    explicit Listener(int port);
    /// Lets the requests in progress finish.
    ~Listener();

    void Start(Handler handler);

    int Port() const { return m_port; }
    /// Such as "http://127.0.0.1:8080".
    std::string Address() const;

private:
    std::unique_ptr<httplib::Server> m_server;
    int m_socket = -1;
    int m_port = 0;
    std::atomic<bool> m_finished = false;
    std::thread m_thread;
};

}  // namespace Server
