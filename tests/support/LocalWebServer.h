#pragma once

#include <thread>

#include <httplib.h>

/// A real HTTP server on a free loopback port. Add handlers, then `Start` it.
class LocalWebServer : public httplib::Server {
public:
    ~LocalWebServer() override {
        stop();
        if (m_thread.joinable()) m_thread.join();
    }

    /// Returns its address, without a trailing slash.
    std::string Start() {
        // A connection kept alive would hold up the destructor.
        set_keep_alive_max_count(1);
        const int port = bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { listen_after_bind(); });
        while (!is_running()) std::this_thread::yield();
        return "http://127.0.0.1:" + std::to_string(port);
    }

private:
    std::thread m_thread;
};
