#pragma once

#include <thread>

#include <httplib.h>

/// A real HTTP or HTTPS server on a free loopback port. Add handlers, then `Start` it.
template <class Server>
class LocalServerOf : public Server {
public:
    using Server::Server;

    ~LocalServerOf() override {
        this->stop();
        if (m_thread.joinable()) m_thread.join();
    }

    /// Returns its address, without a trailing slash.
    std::string Start() {
        // A connection kept alive would hold up the destructor.
        this->set_keep_alive_max_count(1);
        const int port = this->bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { this->listen_after_bind(); });
        while (!this->is_running()) std::this_thread::yield();
        const char* scheme = std::is_same_v<Server, httplib::Server> ? "http" : "https";
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(port);
    }

private:
    std::thread m_thread;
};

using LocalWebServer = LocalServerOf<httplib::Server>;
using LocalSecureServer = LocalServerOf<httplib::SSLServer>;
