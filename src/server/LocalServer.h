#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Server {

struct Options {
    /// Holds the database, connection.json and the optional backend.json. Created when missing.
    std::filesystem::path dataDir;
    /// 0 picks a free one.
    int port = 0;
    /// Whether the admin operations exist.
    bool admin = false;
    /// Seconds since 1970, called on the server's threads. The system's time when empty.
    std::function<std::int64_t()> clock = {};
    /// The bake's export of the balancing data. That of the content folder when empty.
    std::filesystem::path balancingFile = {};
    /// Makes every draw repeatable.
    std::optional<std::uint64_t> seed = {};
    /// A new player's first daily gift waits for a whole day after they arrived, and their welcome messages
    /// bring no news pages, so that a scripted new player comes to rest at the home.
    bool quietNewPlayers = false;
    /// "opt_in" or "opt_out": whether players must give their privacy consent or may withdraw it. That of backend.json
    /// when empty.
    std::string consentUserActionType = {};
};

/// The back end and the game server, answering on the loopback address from threads of their own for as long as this
/// object lives. `velmora` holds one unless it is given another server; `velmora-server` is little else.
class LocalServer {
public:
    /// Returns once requests are being accepted and the connection file is written. Throws when it cannot start.
    explicit LocalServer(Options options);
    ~LocalServer();

    int Port() const;
    std::filesystem::path ConnectionFile() const;

    /// Moves the server's time on from its clock's. Safe on any thread.
    void AdvanceClock(std::int64_t seconds);
    /// The processor time that the one thread which runs the requests has taken so far, up to its last batch: what
    /// it costs them, whatever else the machine is doing. Safe on any thread.
    std::chrono::nanoseconds RunningThreadTime() const;
    /// Requests that have arrived whole and whose replies have not yet gone: what the server is at work on. Safe on
    /// any thread.
    int RequestsInHand() const;

private:
    class Running;
    std::unique_ptr<Running> m_running;
};

}  // namespace Server
