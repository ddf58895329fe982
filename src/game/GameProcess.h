#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "engine/base/Files.h"
#include "engine/render/Window.h"

namespace Server {
class LocalServer;
}

struct LaunchOptions {
    /// Reads `--data-dir DIR`, `--connection FILE` or `--size WxH`; false for any other option.
    bool Parse(std::string_view option, std::string_view value);

    /// The player's own folder when empty.
    Files::Path dataDir;
    /// The servers to play against; without this the game runs its own.
    Files::Path connection;
    WindowOptions window;
    /// Gives the game's own server its admin operations.
    bool admin = false;
};

/// The running game, as `velmora` and the play driver share it: the window, the data folder's lock, the embedded server
/// and the first scene. Whatever keeps it from starting is thrown as one sentence fit for the player.
class GameProcess {
public:
    explicit GameProcess(LaunchOptions options);
    ~GameProcess();

    /// Hands the window's events on, and runs one frame.
    void Step(bool draw = true);
    /// Ends the game as quitting would, and starts it again on the same window and server.
    void Restart();

    Window& GetWindow() { return *m_window; }
    /// The embedded server comes back on the same port.
    void StopServer();
    void StartServer();

private:
    class FolderLock;

    void Start();
    void Stop();
    void Handle(WindowEvent event);

    LaunchOptions m_options;
    std::unique_ptr<FolderLock> m_lock;
    std::unique_ptr<Server::LocalServer> m_server;
    int m_port = 0;
    std::optional<Window> m_window;
};
