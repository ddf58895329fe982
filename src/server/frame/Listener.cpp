#include "server/frame/Listener.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>

namespace Server {

namespace {

constexpr const char* Loopback = "127.0.0.1";
constexpr int LengthRequired = 411;

RawRequest Convert(const httplib::Request& request) {
    RawRequest converted{.method = request.method, .target = request.target, .headers = {}, .body = request.body};
    for (const auto& [name, value] : request.headers) {
        std::string lowerName = name;
        std::ranges::transform(name, lowerName.begin(), [](unsigned char c) { return std::tolower(c); });
        converted.headers.emplace(std::move(lowerName), value);
    }
    return converted;
}

// The size limit goes by Content-Length; a chunked, compressed or open-ended body would slip past it.
httplib::Server::HandlerResponse RefuseUnmeasuredBody(const httplib::Request& request, httplib::Response& response) {
    const bool hasBody = request.method == "POST" || request.method == "PATCH" || request.method == "PUT";
    if (request.has_header("Transfer-Encoding") || request.has_header("Content-Encoding") ||
        (hasBody && !request.has_header("Content-Length"))) {
        response.status = LengthRequired;
        return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
}

}  // namespace

Listener::Listener(int port) : m_server(std::make_unique<httplib::Server>()) {
    // In place of the library's SO_REUSEPORT, which would let a second server share the port unnoticed.
    m_server->set_socket_options([this](int socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        m_socket = socket;
    });
    m_server->set_tcp_nodelay(true);
    m_server->set_payload_max_length(MaxBodyBytes);
    // An idle kept-alive connection holds a worker, and shutting down with it, for seconds.
    m_server->set_keep_alive_max_count(1);
    m_server->set_pre_routing_handler(RefuseUnmeasuredBody);

    if (port == 0) {
        m_port = m_server->bind_to_any_port(Loopback);
    } else {
        m_port = m_server->bind_to_port(Loopback, port) ? port : -1;
    }
    if (m_port < 0) {
        throw std::runtime_error("Cannot listen on port " + std::to_string(port));
    }
    // The library's backlog of five would make a burst of connections wait a second for the kernel's retry.
    listen(m_socket, SOMAXCONN);
}

Listener::~Listener() {
    if (!m_thread.joinable()) {
        close(m_socket);
        return;
    }
    // A stop that comes before the accept loop has begun is ignored.
    while (!m_server->is_running() && !m_finished) {
        std::this_thread::yield();
    }
    m_server->stop();
    m_thread.join();
}

void Listener::Start(Handler handler) {
    const httplib::Server::Handler answer = [handler](const httplib::Request& request, httplib::Response& response) {
        const RawReply reply = handler(Convert(request));
        response.status = reply.status;
        response.set_content(reply.body, reply.contentType);
    };
    m_server->Get(".*", answer).Post(".*", answer).Patch(".*", answer).Put(".*", answer).Delete(".*", answer);

    m_thread = std::thread([this] {
        m_server->listen_after_bind();
        m_finished = true;
    });
}

std::string Listener::Address() const {
    return std::string("http://") + Loopback + ":" + std::to_string(m_port);
}

}  // namespace Server
