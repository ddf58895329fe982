#include "game/GameProcess.h"

#include <algorithm>
#include <cstdio>
#include <future>

#include <fmt/format.h>

#include "device/ILinks.h"
#include "device/IWindow.h"
#include "device/desktop/DesktopLocalNotifications.h"
#include "engine/assets/Content.h"
#include "engine/base/Console.h"
#include "engine/base/Heap.h"
#include "engine/input/Input.h"
#include "engine/net/Http.h"
#include "engine/render/model/Model.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Scenes.h"
#include "game/app/loading/LoadingScreen.h"
#include "game/boot/BaseBootScreen.h"
#include "game/debug/QAMode.h"
#include "game/tutorial/NUFManager.h"
#include "lib/ui/flow/FlowManager.h"

namespace {

constexpr const char* FirstScene = "Startup";
/// The rate at which the boot and the loading screen come, whatever a level's own rate.
constexpr int StartingFrameRate = 60;

/// Until the boot has handed over, and while the loading screen covers the game, each step waits for a frame and none
/// shows the game: a level's lower rate would save nothing there but stretch every one of those waits. The loading
/// screen's fade shows the game, at the level's rate.
bool StandsBeforeTheGame() {
    const auto flow = FlowManager::Instance();
    if (!flow || !flow->CurrentView() || dynamic_cast<const BaseBootScreen*>(flow->CurrentScreen().Get())) return true;
    const auto* loading = dynamic_cast<const LoadingScreen*>(flow->GetUIScreen("Loading").Get());
    return loading && loading->Object().IsActiveInHierarchy() && !loading->OutroAnimPlaying();
}

/// The first scene reads every breed's model and the cats' clips, one after another, for a tenth of a second or more:
/// parsed meanwhile on other threads, while the window opens and the server starts, they cost it only their meshes.
void ReadCatModelsAhead() {
    std::vector<std::string> models;
    for (const std::string& path : Content::List("models/cats")) {
        if (path.ends_with(".glb")) models.push_back(path.substr(0, path.size() - 4));
    }
    Model::ReadAhead(models);
}

void LoadFirstScenes(bool skipNewUserFlow, bool qa) {
    NUFManager::SetSkipForNewPlayers(skipNewUserFlow);
    QAMode::Set(qa);
    Scenes::Load(FirstScene);
    // The flow starts on the screen whose scene is the active one.
    Scenes::SetActive(*Scenes::Load("BootScreen"));
}

}  // namespace

bool LaunchOptions::Parse(std::string_view option, std::string_view value) {
    if (option == "--data-dir") {
        dataDir = value;
    } else if (option == "--connection") {
        connection = value;
    } else if (option == "--consent") {
        if (value != "opt_in" && value != "opt_out") return false;
        consent = value;
    } else if (option == "--skip-new-user-flow") {
        skipNewUserFlow = value != "false";
    } else if (option == "--qa") {
        if (value != "true" && value != "false") return false;
        admin = value == "true";
    } else if (option == "--link") {
        link = value;
    } else if (option == "--tap-notification") {
        int id = -1;
        if (value != "first" && std::sscanf(std::string(value).c_str(), "%9d", &id) != 1) return false;
        tapNotification = id;
    } else if (option == "--size") {
        auto& [width, height] = window.size;
        sizeGiven = std::sscanf(std::string(value).c_str(), "%5dx%5d", &width, &height) == 2 && width > 0 && height > 0;
        return sizeGiven;
    } else {
        return false;
    }
    return !value.empty();
}

GameProcess::GameProcess(const LaunchOptions& options) {
    if (!Scenes::Exists(FirstScene)) {
        throw std::runtime_error(fmt::format("The game's assets are missing from {}: run ./play to bake them.",
                                             Files::ContentFolder().string()));
    }
    PrepareHeap();
    if (!options.dataDir.empty()) Files::SetDataFolder(options.dataDir);
    // Two games on one folder would overwrite each other's saves.
    m_lock.emplace(Files::DataFolder(), fmt::format("Velmora is already running on {}.", Files::DataFolder().string()));
    ReadCatModelsAhead();
    try {
        // The local server starts on another thread while the window opens: each takes a tenth of a second or more
        // on a busy machine, and neither needs the other. The game's own configuration is set on this thread.
        auto servers = std::async(std::launch::async, [&options] {
            return std::make_unique<VOSK::Online::ServerLink>(options.connection, options.admin, options.serverSeed,
                                                              options.quietNewPlayers, options.consent,
                                                              VOSK::Online::ServerLink::Registration::ByTheCaller);
        });
        m_window.emplace(WindowToOpen(options));
        m_servers = servers.get();
        m_servers->Use();
        m_skipNewUserFlow = options.skipNewUserFlow;
        m_qa = options.admin;
        m_launchLink = options.link;
        m_tapNotification = options.tapNotification;
        LoadFirstScenes(m_skipNewUserFlow, m_qa);
    } catch (...) {
        Model::ForgetReadAhead();
        throw;
    }
}

GameProcess::~GameProcess() {
    Stop();
    Model::ForgetReadAhead();
    if (m_window) Device::IWindow::Current().Keep(*m_window);
}

WindowOptions GameProcess::WindowToOpen(const LaunchOptions& options) {
    WindowOptions window = options.window;
    window.landscape = true;
    // The design's size, at which its text is drawn no smaller: a narrower window shows that width between bars.
    window.smallest = {1280, 720};
    if (window.offscreen || options.sizeGiven) return window;
    if (const auto kept = Device::IWindow::Current().Kept()) {
        window.size = kept->size;
        window.position = Vec2(kept->x, kept->y);
        window.fullscreen = kept->fullscreen;
    }
    return window;
}

void GameProcess::Stop() {
    Frame::Quit();
    Frame::Shutdown();
}

void GameProcess::Restart() {
    Stop();
    m_window->SetRenderSize(std::nullopt);
    m_servers->Use();
    m_firstScreenEntered = false;
    LoadFirstScenes(m_skipNewUserFlow, m_qa);
}

void GameProcess::Step(bool draw) {
    for (auto& event : m_window->PollEvents()) Receive(std::move(event));
    // The first picture costs the most, as it compiles the interface's shaders; drawn once the first screen has been
    // entered, it is drawn while that screen's first requests are out.
    const auto flow = FlowManager::Instance();
    m_firstScreenEntered = m_firstScreenEntered || (flow && flow->CurrentView());
    Frame::Step(draw && m_firstScreenEntered && !Frame::IsPaused());
    if (!m_launchLink.empty()) Device::ILinks::Current().OnOpenUrl.Raise(std::exchange(m_launchLink, {}));
    if (const auto tap = std::exchange(m_tapNotification, std::nullopt)) {
        if (!Device::DesktopLocalNotifications::Instance().Tap(*tap)) Console::Warning("No such notification to tap");
    }
}

std::chrono::microseconds GameProcess::FrameInterval() {
    using namespace std::chrono_literals;
    if (Frame::IsPaused()) return 1000000us / 10;
    if (Frame::RunsBackToBack()) return 0us;
    const int rate = Frame::TargetFrameRate().value_or(60);
    return 1000000us / (StandsBeforeTheGame() ? std::max(rate, StartingFrameRate) : rate);
}

void GameProcess::WaitForNextFrame(std::chrono::steady_clock::time_point nextFrame) {
    // The boot's steps wait on one reply after another, each handed over by the frame after its arrival, which would
    // otherwise wait out the rest of its interval.
    Http::ExchangeUntil(nextFrame, StandsBeforeTheGame());
}

void GameProcess::Receive(WindowEvent event) {
    using enum WindowEvent::Kind;
    if (Device::IWindow::IsFullscreenKey(event)) return Device::IWindow::Current().ToggleFullscreen(*m_window);
    if (event.kind == CloseRequested) Frame::RequestQuit();
    if (event.kind == Minimised || event.kind == Restored) Frame::SetPaused(event.kind == Minimised);
    if (event.kind == FocusGained || event.kind == FocusLost) Frame::SetFocused(event.kind == FocusGained);
    Input::Feed(std::move(event));
}
