#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "engine/base/Files.h"
#include "engine/render/Window.h"
#include "game/gameserver/ServerLink.h"

struct LaunchOptions {
    /// Reads `--data-dir DIR`, `--connection FILE`, `--size WxH`, `--skip-new-user-flow true|false`, `--qa true|false`,
    /// `--link URL` or `--tap-notification ID|first`; false for any other option.
    bool Parse(std::string_view option, std::string_view value);

    /// The player's own folder when empty.
    Files::Path dataDir;
    /// The servers to play against; without this the game runs its own.
    std::optional<Files::Path> connection;
    WindowOptions window;
    /// `--size` was given, and wins over the window that the last run kept.
    bool sizeGiven = false;
    /// A QA run: the debug menu, its hotkeys and the soak test exist, and the game's own server has its admin
    /// operations. `velmora --qa`.
    bool admin = false;
    /// Makes its draws repeatable.
    std::optional<uint64_t> serverSeed;
    /// The game's own server greets a new player without popups: see `Server::Options::quietNewPlayers`.
    bool quietNewPlayers = false;
    /// The game's own server asks for consent this way ("opt_in" or "opt_out"); as its settings say when empty.
    std::string consent;
    /// A new player starts with the new-user flow done, as tests of the rest of the game want.
    bool skipNewUserFlow = false;
    /// The game is opened with this link, as another app or a tapped notification would open it.
    std::string link;
    /// The scheduled notification, by display id, that the player taps to open the game; -1 for the earliest.
    std::optional<int> tapNotification;
};

/// The running game, as `velmora` and the play driver share it: the window, the data folder's lock, the embedded server
/// and the first scene. Whatever keeps it from starting is thrown as one sentence fit for the player.
class GameProcess {
public:
    explicit GameProcess(const LaunchOptions& options);
    ~GameProcess();

    /// Hands the window's events on, and runs one frame.
    void Step(bool draw = true);
    /// The least time from the start of one frame to the next, where the display does not pace them: the target frame
    /// rate's, at least sixty a second until the boot has handed over and while the loading screen is shown, and a
    /// tenth of a second while the game is in the background; none while a routine times frames back to back.
    static std::chrono::microseconds FrameInterval();
    /// Carries the requests on until the next frame is due, or, while the boot waits on them, until a reply has come.
    static void WaitForNextFrame(std::chrono::steady_clock::time_point nextFrame);
    /// Ends the game as quitting would, and starts it again on the same window and server.
    void Restart();

    Window& GetWindow() { return *m_window; }
    VOSK::Online::ServerLink& Servers() { return *m_servers; }

private:
    void Stop();
    void Receive(WindowEvent event);
    /// The window of the last run, unless the options name one.
    static WindowOptions WindowToOpen(const LaunchOptions& options);

    std::optional<Files::FolderLock> m_lock;
    std::unique_ptr<VOSK::Online::ServerLink> m_servers;
    std::optional<Window> m_window;
    bool m_skipNewUserFlow = false;
    bool m_qa = false;
    /// Nothing is drawn before it, as the first picture would only hold up the start.
    bool m_firstScreenEntered = false;
    /// Handed to the game after its first frame, when its receivers are listening.
    std::string m_launchLink;
    std::optional<int> m_tapNotification;
};
