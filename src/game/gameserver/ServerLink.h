#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace Server {
class LocalServer;
}

namespace VOSK::Online {

/// Gives the game its servers: those of a connection file, or else a local one that runs for as long as this object
/// lives. Make it before the first scene loads.
class ServerLink {
public:
    /// Whether the constructor registers the connection, or leaves `Use` to its caller: a link made on another thread
    /// than the game's, while the game's does other work, is registered on the game's.
    enum class Registration { Now, ByTheCaller };

    /// The local server keeps its files in the data folder's "server" and follows the game's `Clock`. Throws, with a
    /// message for the player, when it cannot start or the file is no good. A seed makes its draws repeatable.
    explicit ServerLink(const std::optional<std::filesystem::path>& connectionFile, bool allowAdmin = false,
                        std::optional<std::uint64_t> seed = {}, bool quietNewPlayers = false,
                        std::string consentUserActionType = {}, Registration registration = Registration::Now);
    ~ServerLink();

    /// Registers the file's addresses and keys as the `ConnectionConfig` and the `VOSKServerConfig`.
    static void UseConnectionFile(const std::filesystem::path& file);

    /// Null when playing against another server.
    Server::LocalServer* LocalServer() const { return m_localServer.get(); }

    /// Registers its connection, which the constructor does and a restart within the process has to do again.
    void Use() const { UseConnectionFile(m_connectionFile); }
    /// The local server comes back on the same port.
    void StopLocalServer();
    void StartLocalServer();

private:
    std::filesystem::path m_connectionFile;
    bool m_allowAdmin;
    std::optional<std::uint64_t> m_seed;
    bool m_quietNewPlayers;
    std::string m_consentUserActionType;
    int m_port = 0;
    std::unique_ptr<Server::LocalServer> m_localServer;
};

}  // namespace VOSK::Online
