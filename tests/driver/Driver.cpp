#include "driver/Driver.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <thread>

#include <fmt/format.h>

#include "device/IClipboard.h"
#include "device/ILinks.h"
#include "device/desktop/DesktopConnectivity.h"
#include "device/desktop/DesktopLocalNotifications.h"
#include "driver/Screen.h"
#include "engine/base/Clock.h"
#include "engine/base/Json.h"
#include "engine/canvas/RectTransform.h"
#include "engine/input/Input.h"
#include "engine/net/Http.h"
#include "engine/render/Graphics.h"
#include "engine/render/Quality.h"
#include "engine/render/Rendering.h"
#include "engine/scene/Frame.h"
#include "game/app/GameContext.h"
#include "game/gameserver/ServerLink.h"
#include "game/gameserver/VOSKServiceManager.h"
#include "game/hud/frame/FrameScreen.h"
#include "game/marketing/analytics/AnalyticsManager.h"
#include "game/photo/edit/PhotoEditScreen.h"
#include "game/sanctuary/SanctuaryScreen.h"
#include "game/tutorial/overlay/TutorialKeepClear.h"
#include "lib/storage/PlayerProfile.h"
#include "lib/text/localisation/LocalisationManager.h"
#include "lib/ui/flow/FlowManager.h"
#include "server/LocalServer.h"

namespace Drive {
namespace {

using Kind = WindowEvent::Kind;

constexpr double FrameSeconds = 1.0 / 60;
/// How long a target or a text may take to appear.
constexpr double Patience = 5;
constexpr double LongestBlock = 30;

/// The main thread's CPU time outside rendering, summed by the hooks below.
double s_cpuSeconds = 0;

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

const FrameHook s_renderBegins(FramePhase::Render, [] { s_cpuSeconds += ThreadSeconds(); }, -1000);
const FrameHook s_renderEnds(FramePhase::Render, [] { s_cpuSeconds -= ThreadSeconds(); }, 1000);

[[noreturn]] void Fail(const std::string& reason) {
    throw std::runtime_error(reason);
}

/// Split at blanks. A word that begins with a quote runs to the next one and keeps both; one with a brace, to the end.
std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    for (size_t start = 0; (start = line.find_first_not_of(" \t", start)) != std::string::npos && line[start] != '#';) {
        size_t end = line[start] == '{' ? line.size() : line.find(' ', start);
        if (line[start] == '"') end = std::min(line.find('"', start + 1), line.size() - 1) + 1;
        words.push_back(line.substr(start, end - start));
        start = end;
    }
    return words;
}

std::string Unquote(const std::string& word) {
    return word.starts_with('"') ? word.substr(1, word.size() - 2) : word;
}

bool IsVisible(const std::string& text) {
    return std::ranges::any_of(Screen::Texts(),
                               [&](const std::string& shown) { return shown.find(text) != std::string::npos; });
}

/// Sends through the game's own client, so that the state in the reply reaches the game.
class AdminService : public VOSK::Online::VOSKOnlineService {
public:
    std::string_view ServiceURLName() const override { return m_path; }
    bool AdminAPI() const override { return true; }

    AsyncOperationPtr<bool> Send(const std::string& method, std::string path, const Json& arguments) {
        const auto type = ParseEnum<VOSK::Online::Request::Type>(method, true);
        if (!type || !arguments.IsObject()) Fail("expected a method, a path and a JSON object");
        m_path = std::move(path);
        return Flag({*type, "", arguments.AsObject()});
    }

private:
    std::string m_path;
};

void Print(const Json& json) {
    std::puts(json.Dump().c_str());
    std::fflush(stdout);
}

/// What the guide's bubble covers: its box of words, the speaker's name over the box and the head beside it.
std::vector<Rect> GuideBubble() {
    std::vector<Rect> bubble;
    for (const char* part : {"Bubble/Box", "Bubble/Box/Name", "Bubble/Head"})
        std::ranges::copy(Screen::ShownRects(part), std::back_inserter(bubble));
    return bubble;
}

}  // namespace

double ResidentMegabytes() {
    double pages = 0;
    std::ifstream("/proc/self/statm") >> pages >> pages;
    return pages * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

Driver::Driver(const Options& options)
    : m_realTime(options.realTime),
      m_paced(options.realTime && options.paced),
      m_random(options.seed),
      m_listener([this](Console::Severity severity, std::string_view text) {
          const std::scoped_lock lock(m_errorsMutex);
          if (severity >= Console::Severity::Error) m_errors.emplace_back(text);
      }) {
    if (!m_realTime && !Clock::IsVirtual()) {
        // A script runs faster than real time; the next run in the same folder carries on from its clock, so that the
        // game does not find the times it saved in the future.
        int64_t start = std::time(nullptr);
        if (!options.launch.dataDir.empty()) {
            m_clockFile = options.launch.dataDir / "driver-clock";
            const auto stored = Files::Read(m_clockFile);
            if (stored) start = std::max<int64_t>(start, std::strtoll(stored->c_str(), nullptr, 10));
        }
        Clock::UseVirtualTime(start);
    }
    // A busy machine stretches the server's work and the frames alike, while the game's time moves a frame at a time:
    // a request gives up only once the game has played its time-out, as a player's does in real time.
    if (!m_realTime) Http::CountTimeOutsOn([this] { return m_playedSeconds; });
    Random::Shared() = Random(options.seed);
    LaunchOptions launch = options.launch;
    launch.serverSeed = options.seed;
    // Scripts start at the home; one that wants the calendar or the news sets them up with admin calls and restarts.
    launch.quietNewPlayers = true;
    // Nor do they stop at the consent question, unless they ask for it.
    if (launch.consent.empty()) launch.consent = "opt_out";
    m_game.emplace(launch);
}

Driver::~Driver() {
    m_game.reset();
    if (!m_realTime) Http::CountTimeOutsOn({});
}

void Driver::RunScript(std::string_view script) {
    std::istringstream lines{std::string(script)};
    int number = 1;
    for (std::string line; std::getline(lines, line); ++number) {
        try {
            RunLine(line);
        } catch (const std::exception& error) {
            Fail(fmt::format("line {}: {}\n  {}", number, line, error.what()));
        }
    }
}

void Driver::RunLine(const std::string& line) {
    struct Command {
        size_t leastArguments;
        void (Driver::*run)(const Words&);
    };
    static const std::map<std::string, Command> commands{
        {"wait", {1, &Driver::Wait}},
        {"wait-view", {1, &Driver::WaitView}},
        {"wait-input", {1, &Driver::WaitView}},
        {"tap", {1, &Driver::Tap}},
        {"hold", {2, &Driver::Hold}},
        {"drag", {2, &Driver::Drag}},
        {"pinch", {2, &Driver::Pinch}},
        {"wheel", {2, &Driver::Wheel}},
        {"fingers", {1, &Driver::Fingers}},
        {"back", {0, &Driver::Back}},
        {"type", {1, &Driver::TypeText}},
        {"key", {1, &Driver::Key}},
        {"expect", {1, &Driver::Expect}},
        {"expect-not", {1, &Driver::ExpectNot}},
        {"expect-lines", {2, &Driver::ExpectLines}},
        {"expect-size", {2, &Driver::ExpectSize}},
        {"expect-apart", {2, &Driver::ExpectApart}},
        {"expect-whole", {1, &Driver::ExpectWhole}},
        {"expect-within", {2, &Driver::ExpectWithin}},
        {"expect-height", {2, &Driver::ExpectHeight}},
        {"expect-clipboard", {1, &Driver::ExpectClipboard}},
        {"expect-profile", {2, &Driver::ExpectProfile}},
        {"shot", {1, &Driver::Shot}},
        {"dump", {0, &Driver::Dump}},
        {"expect-framed", {1, &Driver::ExpectFramed}},
        {"expect-clear", {0, &Driver::ExpectClear}},
        {"where", {1, &Driver::Where}},
        {"stats", {0, &Driver::Stats}},
        {"advance", {1, &Driver::Advance}},
        {"align", {1, &Driver::Align}},
        {"pause", {0, &Driver::DeviceEvent}},
        {"resume", {0, &Driver::DeviceEvent}},
        {"offline", {0, &Driver::DeviceEvent}},
        {"online", {0, &Driver::DeviceEvent}},
        {"link", {1, &Driver::Link}},
        {"tap-notification", {0, &Driver::TapNotification}},
        {"admin", {3, &Driver::Admin}},
        {"monkey", {1, &Driver::Monkey}},
        {"monkey-at-funnel", {2, &Driver::MonkeyAtFunnel}},
        {"after-monkey", {0, &Driver::AfterMonkey}},
        {"allow", {1, &Driver::Allow}},
        {"trigger", {1, &Driver::Trigger}},
        {"language", {1, &Driver::Language}},
        {"resize", {1, &Driver::Resize}},
        {"restart", {0, &Driver::Restart}},
        {"server", {1, &Driver::ControlServer}},
        {"include", {1, &Driver::Include}},
    };

    const Words words = SplitWords(line);
    if (m_skippingToAfterMonkey) {
        m_skippingToAfterMonkey = words != Words{"after-monkey"};
        return;
    }
    if (words.empty()) return;
    const auto command = commands.find(words[0]);
    if (command == commands.end()) Fail("there is no such command");
    if (words.size() <= command->second.leastArguments) Fail("the command needs more arguments");
    (this->*command->second.run)(words);
    if (!m_clockFile.empty()) {
        const int64_t seconds =
            (Clock::UtcTicks() - Clock::UnixEpochTicks + Clock::TicksPerSecond - 1) / Clock::TicksPerSecond;
        Files::Write(m_clockFile, std::to_string(seconds));
    }
    if (words[0] != "allow") FailOnLoggedErrors();
    const bool sent = m_monkeyAtFunnel && PlayerProfile::GetInt(AnalyticsManager::FunnelOnceKey(
                                              AnalyticsManager::FunnelType::nuf, m_monkeyAtFunnel->first)) != 0;
    if (sent) {
        Monkey({"monkey", std::exchange(m_monkeyAtFunnel, std::nullopt)->second});
        m_skippingToAfterMonkey = true;
    }
}

// The lines of another file, played in its place: steps that several scripts share. A relative path starts at the
// folder of the file that names it, or at the script's.
void Driver::Include(const Words& words) {
    constexpr size_t DeepestInclude = 8;
    if (m_including.size() >= DeepestInclude) Fail("the files include each other too deep");
    const Files::Path folder = m_including.empty() ? m_scriptFolder : m_including.back().parent_path();
    const Files::Path file = (folder / Unquote(words[1])).lexically_normal();
    const auto lines = Files::Read(file);
    if (!lines) Fail("cannot read " + file.string());
    m_including.push_back(file);
    const struct Leave {
        std::vector<Files::Path>& files;
        ~Leave() { files.pop_back(); }
    } leave{m_including};
    std::istringstream text(*lines);
    int number = 1;
    for (std::string line; std::getline(text, line); ++number) {
        try {
            RunLine(line);
        } catch (const std::exception& error) {
            Fail(fmt::format("{}:{}: {}\n  {}", file.string(), number, line, error.what()));
        }
    }
}

void Driver::FailOnLoggedErrors() {
    const std::scoped_lock lock(m_errorsMutex);
    for (const auto& error : std::exchange(m_errors, {})) {
        const auto allows = [&](const std::string& text) { return error.find(text) != std::string::npos; };
        if (std::ranges::none_of(m_allowed, allows)) Fail("logged: " + error);
    }
}

void Driver::Step() {
    if (!m_realTime) {
        if (Http::PendingCount() > 0) WaitForTheServer();
        Clock::Advance(FrameSeconds);
        m_playedSeconds += FrameSeconds;
        return m_game->Step(false);
    }
    const auto nextFrame = m_paced ? Frame::PaceFrame(GameProcess::FrameInterval()) : std::chrono::steady_clock::now();
    const double start = Clock::RealSeconds();
    s_cpuSeconds = -ThreadSeconds();
    m_game->Step();
    const double cpu = s_cpuSeconds + ThreadSeconds();
    if (Frame::IsDrawing()) m_game->GetWindow().Present();
    Graphics::Finish();
    m_timings.push_back({cpu * 1000, (Clock::RealSeconds() - start) * 1000});
    if (m_paced) GameProcess::WaitForNextFrame(nextFrame);
}

// While a request is out, the game's clock runs no faster than the server's work. It stands still while the game's own
// server has a request in hand, however long a busy machine makes that, so that the answer comes at the same moment of
// the game as on a quiet machine, with the server's clock, which follows the game's, at the same time too. Otherwise it
// moves a frame for each tenth of a second that the sockets stay quiet, so that a server that is stopped, is another
// one or holds its answer back is given up on at the game's pace.
void Driver::WaitForTheServer() {
    // Far above what any machine takes to answer; past it the clock moves on, and the request's time-out counts.
    constexpr auto LongestAnswer = std::chrono::minutes(2);
    Http::WaitForActivity(0.1f);
    const Server::LocalServer* server = m_game->Servers().LocalServer();
    for (const auto giveUp = std::chrono::steady_clock::now() + LongestAnswer;
         server && server->RequestsInHand() > 0 && std::chrono::steady_clock::now() < giveUp;) {
        // Returns at once while a transfer that has ended waits for the next frame to hand it over.
        Http::WaitForActivity(0.01f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool Driver::StepUntil(const std::function<bool()>& condition, double seconds) {
    // The game's time that passes while a request is out is the server's, which a busy machine stretches as it likes:
    // only the rest counts against the bound.
    for (double left = seconds; !condition();) {
        if (left <= 0) return false;
        const bool waitsForServer = Http::PendingCount() > 0;
        const double start = Clock::RealSeconds();
        Step();
        if (!waitsForServer) left -= Clock::RealSeconds() - start;
    }
    return true;
}

void Driver::StepFor(double seconds) {
    for (const double end = Clock::RealSeconds() + seconds; Clock::RealSeconds() < end;) Step();
}

Files::Path Driver::SavePicture(const Files::Path& file) {
    const char* folder = std::getenv("VELMORA_TEST_PICTURES");
    const Files::Path path = std::filesystem::absolute(Files::Path(folder ? folder : "") / file);
    m_game->Step(true);
    const Image picture = m_game->GetWindow().Capture();
    if (!Files::Write(path, path.extension() == ".jpg" ? picture.EncodeJpeg() : picture.EncodePng()))
        Fail("cannot write " + path.string());
    return path;
}

// The home's room takes touches before its HUD has come in, and a popup over it makes room for the HUD as it comes: a
// script touches and takes pictures only once the HUD stands, so that nothing moves under a finger or in a picture.
void Driver::WaitForTheHud() {
    StepUntil(
        [] {
            const auto hud = GameContext::Instance() ? GameContext::Instance()->Frame : nullptr;
            return !SanctuaryScreen::IsRevealing() && !(hud && hud->IsMoving());
        },
        Patience);
}

Vec2 Driver::Locate(const std::string& target) {
    WaitForTheHud();
    // Waits for it to stand still, as a player would.
    std::optional<Vec2> point;
    const auto isSteady = [&] {
        const auto before = std::exchange(point, Screen::PointOf(target));
        return before && point && glm::distance(*before, *point) < 0.5f;
    };
    StepUntil(isSteady, Patience);
    if (!point) Fail(fmt::format("{} is not there, or would not receive the touch", target));
    return *point;
}

void Driver::Touch(Vec2 from, Vec2 to, double seconds) {
    Input::Feed({.kind = Kind::FingerDown, .position = from});
    Step();
    const int frames = static_cast<int>(seconds / FrameSeconds);
    for (int frame = 1; frame <= frames; ++frame) {
        const float share = static_cast<float>(frame) / static_cast<float>(frames);
        if (from != to) Input::Feed({.kind = Kind::FingerMoved, .position = glm::mix(from, to, share)});
        Step();
    }
    Input::Feed({.kind = Kind::FingerUp, .position = to});
    StepUntil(Input::IsIdle, Patience);
}

void Driver::Wait(const Words& words) {
    StepFor(std::stod(words[1]));
}

void Driver::WaitView(const Words& words) {
    // Scripts go on from the home once its HUD has been told to come in, so that the home has settled as far as a
    // player who waits for the HUD would find it; `wait-input` goes on as soon as the room takes touches.
    const bool forTheHud = words[0] == "wait-view";
    const auto isReady = [&] {
        const auto views = Screen::Views();
        return !views.empty() && views.back() == words[1] && Screen::TakesInput() &&
               !(forTheHud && SanctuaryScreen::IsRevealing());
    };
    if (!StepUntil(isReady, words.size() > 2 ? std::stod(words[2]) : LongestBlock))
        Fail("the view did not come, or takes no input");
}

void Driver::Tap(const Words& words) {
    Hold({"", words[1], "0.04"});
}

void Driver::Hold(const Words& words) {
    const Vec2 point = Locate(words[1]);
    Touch(point, point, std::stod(words[2]));
}

void Driver::Drag(const Words& words) {
    const Vec2 from = Locate(words[1]);
    Touch(from, Locate(words[2]), 0.4);
}

void Driver::Pinch(const Words& words) {
    constexpr int Frames = 20;
    const Vec2 centre = Locate(words[1]);
    const float change = std::stof(words[2]), start = 80 + std::max(-change, 0.0f);
    for (int frame = 0; frame <= Frames + 1; ++frame) {
        const Kind kind = frame == 0 ? Kind::FingerDown : frame > Frames ? Kind::FingerUp : Kind::FingerMoved;
        const Vec2 reach((start + change * static_cast<float>(std::min(frame, Frames)) / Frames) / 2, 0);
        Input::Feed({.kind = kind, .position = centre - reach, .pointer = 0});
        Input::Feed({.kind = kind, .position = centre + reach, .pointer = 1});
        Step();
    }
    Step();
}

void Driver::Wheel(const Words& words) {
    // The mouse over the target, then one notch a few frames apart, as a hand turns a wheel.
    const Vec2 at = Locate(words[1]);
    const int notches = std::stoi(words[2]);
    Input::Feed({.kind = Kind::MouseMoved, .position = at});
    Step();
    for (int notch = 0; notch < std::abs(notches); ++notch) {
        Input::Feed({.kind = Kind::Wheel, .position = at, .wheel = notches > 0 ? 1.0f : -1.0f});
        for (int frame = 0; frame < 3; ++frame) Step();
    }
    for (int frame = 0; frame < 10; ++frame) Step();
}

void Driver::Fingers(const Words& words) {
    const int count = std::stoi(words[1]);
    const Vec2 centre = Rendering::ScreenSize().ToVec2() / 2.0f;
    for (const Kind kind : {Kind::FingerDown, Kind::FingerUp}) {
        for (int finger = 0; finger < count; ++finger) {
            const Vec2 place = centre + Vec2(static_cast<float>(finger - count / 2) * 120, 0);
            Input::Feed({.kind = kind, .position = place, .pointer = finger});
        }
        for (int frame = 0; frame < 5; ++frame) Step();
    }
}

void Driver::Back(const Words&) {
    Key({"", "Escape"});
}

void Driver::Key(const Words& words) {
    // "Ctrl+Shift+D" holds the modifiers with the key.
    std::string key = Unquote(words[1]);
    bool control = false, shift = false;
    for (bool more = true; more;) {
        more = false;
        if (key.size() > 5 && key.starts_with("Ctrl+")) control = more = true, key.erase(0, 5);
        if (key.size() > 6 && key.starts_with("Shift+")) shift = more = true, key.erase(0, 6);
    }
    for (int count = words.size() > 2 ? std::stoi(words[2]) : 1; count > 0; --count) {
        Input::Feed({.kind = Kind::KeyDown, .text = key, .control = control, .shift = shift});
        Input::Feed({.kind = Kind::KeyUp, .text = key, .control = control, .shift = shift});
        Step();
    }
}

void Driver::TypeText(const Words& words) {
    Input::Feed(
        {.kind = Kind::Text, .text = Unquote(fmt::format("{}", fmt::join(words.begin() + 1, words.end(), " ")))});
    Step();
}

void Driver::Expect(const Words& words) {
    if (StepUntil([&] { return IsVisible(Unquote(words[1])); }, Patience)) return;
    Fail(fmt::format("the visible texts are: {}", fmt::join(Screen::Texts(), " | ")));
}

void Driver::ExpectNot(const Words& words) {
    if (IsVisible(Unquote(words[1]))) Fail("the text is visible");
}

void Driver::ExpectLines(const Words& words) {
    int wanted = 0;
    const auto [end, error] = std::from_chars(words[2].data(), words[2].data() + words[2].size(), wanted);
    if (error != std::errc() || end != words[2].data() + words[2].size()) Fail("the count is not a whole number");
    const std::string text = Unquote(words[1]);
    if (StepUntil([&] { return std::ranges::count(Screen::LinesOf(text), wanted) > 0; }, Patience)) return;
    Fail(fmt::format("the texts that contain it are drawn in {} lines", fmt::join(Screen::LinesOf(text), ", ")));
}

void Driver::ExpectSize(const Words& words) {
    int units = 0;
    const auto [end, error] = std::from_chars(words[2].data(), words[2].data() + words[2].size(), units);
    if (error != std::errc() || end != words[2].data() + words[2].size()) Fail("the size is not a whole number");
    const std::string text = Unquote(words[1]);
    if (StepUntil([&] { return Screen::DrawnAtLeast(text, units); }, Patience)) return;
    std::vector<std::string> sizes;
    for (const auto& [shown, size] : Screen::SizesOf(text))
        sizes.push_back(fmt::format("\"{}\" at {:.1f}", shown, size));
    Fail(fmt::format("a text that contains it is drawn smaller than {} units, or none shows: {}", units,
                     fmt::join(sizes, ", ")));
}

// Once both are shown, no shown instance of the one overlaps one of the other, or comes within GAP pixels (default 0)
// of it; a target named twice means that no two of its instances do.
void Driver::ExpectApart(const Words& words) {
    const std::string& first = words[1];
    const std::string& second = words[2];
    const bool same = first == second;
    const auto shown = [&] {
        return Screen::RectsOf(first).size() >= (same ? 2u : 1u) && !Screen::RectsOf(second).empty();
    };
    if (!StepUntil(shown, Patience)) Fail("they are not both shown");
    // Pushed apart by the gap, two that must keep it overlap once they come closer.
    const float gap = words.size() > 3 ? std::stof(words[3]) : 0.0f;
    auto ones = Screen::RectsOf(first);
    const auto others = Screen::RectsOf(second);
    for (Rect& one : ones) one = {one.x - gap, one.y - gap, one.width + 2 * gap, one.height + 2 * gap};
    const auto where = [](const Rect& rect) {
        return fmt::format("{:.0f},{:.0f} {:.0f}x{:.0f}", rect.x, rect.y, rect.width, rect.height);
    };
    for (size_t i = 0; i < ones.size(); ++i) {
        for (size_t j = same ? i + 1 : 0; j < others.size(); ++j) {
            if (ones[i].Overlaps(others[j]))
                Fail(fmt::format("they overlap, at {} and {}", where(ones[i]), where(others[j])));
        }
    }
}

// Once it is shown, none of its shown instances is taller than the given pixels, such as a panel that closes round
// what it holds.
void Driver::ExpectHeight(const Words& words) {
    const float most = std::stof(words[2]);
    if (!StepUntil([&] { return !Screen::RectsOf(words[1]).empty(); }, Patience)) Fail("it is not shown");
    for (const Rect& rect : Screen::RectsOf(words[1])) {
        if (rect.height > most) Fail(fmt::format("it stands {:.0f} pixels tall", rect.height));
    }
}

// Once it is shown, none of its shown instances is cut by a list's edge, a mask or the screen's edge.
void Driver::ExpectWhole(const Words& words) {
    if (!StepUntil([&] { return !Screen::RectsOf(words[1]).empty(); }, Patience)) Fail("it is not shown");
    if (const auto cut = Screen::CutRectsOf(words[1]); !cut.empty()) {
        Fail(fmt::format("{} of them cut, the first at {:.0f},{:.0f} {:.0f}x{:.0f}", cut.size(), cut[0].x, cut[0].y,
                         cut[0].width, cut[0].height));
    }
}

// Once both are shown, each shown instance of the first lies inside one of the second, at least GAP pixels (default 0)
// clear of its edges, as a title keeps clear of its card's.
void Driver::ExpectWithin(const Words& words) {
    const float gap = words.size() > 3 ? std::stof(words[3]) : 0.0f;
    const auto shown = [&] { return !Screen::RectsOf(words[1]).empty() && !Screen::RectsOf(words[2]).empty(); };
    if (!StepUntil(shown, Patience)) Fail("they are not both shown");
    const auto containers = Screen::RectsOf(words[2]);
    for (const Rect& inner : Screen::RectsOf(words[1])) {
        const bool inside = std::ranges::any_of(containers, [&](const Rect& outer) {
            return inner.x >= outer.x + gap && inner.y >= outer.y + gap &&
                   inner.x + inner.width <= outer.x + outer.width - gap &&
                   inner.y + inner.height <= outer.y + outer.height - gap;
        });
        if (!inside) {
            Fail(fmt::format("{:.0f},{:.0f} {:.0f}x{:.0f} is not {} pixels inside any of them", inner.x, inner.y,
                             inner.width, inner.height, gap));
        }
    }
}

void Driver::Shot(const Words& words) {
    WaitForTheHud();
    SavePicture(Unquote(words[1]));
    if (const auto flaws = Screen::Flaws(); !flaws.empty()) Fail(fmt::format("{}", fmt::join(flaws, "\n  ")));
}

// Where a player's pointer would go to touch it, in window pixels from the top left, for scripts that click for real.
void Driver::Where(const Words& words) {
    // The picture may lie between bars, and be drawn at another size than the window shows it.
    const Window& window = m_game->GetWindow();
    const PixelRect picture = Window::PictureArea(window.WindowSize());
    const Vec2 scale = Vec2(picture.width, picture.height) / Rendering::ScreenSize().ToVec2();
    const Vec2 point = Vec2(picture.x, picture.y) + Locate(words[1]) * scale;
    const float height = static_cast<float>(window.WindowSize().height);
    Print(Json::Object{{"target", Unquote(words[1])},
                       {"x", static_cast<int>(std::lround(point.x))},
                       {"y", static_cast<int>(std::lround(height - point.y))}});
}

void Driver::Dump(const Words&) {
    Json::Array views, texts, tappable;
    for (const auto& view : Screen::Views()) views.push_back(view);
    for (const auto& text : Screen::Texts()) texts.push_back(text);
    for (const auto& object : Screen::Tappable()) tappable.push_back(object->Path());
    Print(Json::Object{{"views", views}, {"texts", texts}, {"tappable", tappable}});
}

// The photo being framed: each staged cat whole in the frame, not behind a nearer one, awake, turned to the camera,
// clear of the guide's bubble and at least the given share of the frame's height.
void Driver::ExpectFramed(const Words& words) {
    constexpr float MostTurn = 45;
    const float least = std::stof(words[1]);
    const auto screen = PhotoEditScreen::Instance();
    if (!screen || !screen->Object().IsActiveInHierarchy()) Fail("no photo is being framed");
    const Rect photo = screen->PhotoOnScreen();
    auto bubbles = GuideBubble();
    Json::Array cats;
    std::vector<std::string> faults;
    const auto staged = screen->StagedCatsInPhoto();
    for (const auto& cat : staged) {
        const Rect box = cat.Box;
        const Rect onScreen{photo.x + box.x * photo.width, photo.y + box.y * photo.height, box.width * photo.width,
                            box.height * photo.height};
        const bool cut = box.x < 0 || box.y < 0 || box.x + box.width > 1 || box.y + box.height > 1;
        const bool covered =
            std::ranges::any_of(bubbles, [&](const Rect& bubble) { return bubble.Overlaps(onScreen); });
        // Half of it or more behind a nearer cat.
        const bool hidden = std::ranges::any_of(staged, [&](const auto& other) {
            const Rect both = other.Box.Intersection(box);
            return other.Distance < cat.Distance && !both.IsEmpty() &&
                   both.width * both.height >= 0.5f * box.width * box.height;
        });
        cats.push_back(Json::Object{{"name", cat.Name},
                                    {"height", std::round(box.height * 100) / 100},
                                    {"width", std::round(box.width * 100) / 100},
                                    {"facing", std::round(cat.Facing)},
                                    {"awake", cat.Awake},
                                    {"cut", cut},
                                    {"covered", covered},
                                    {"hidden", hidden}});
        if (cut) faults.push_back(cat.Name + " is cut by the frame");
        if (covered) faults.push_back(cat.Name + " is under the guide's bubble");
        if (hidden) faults.push_back(cat.Name + " is behind another cat");
        if (!cat.Awake) faults.push_back(cat.Name + " sleeps");
        if (cat.Facing > MostTurn)
            faults.push_back(fmt::format("{} is turned {:.0f} degrees away", cat.Name, cat.Facing));
        if (box.height < least) faults.push_back(fmt::format("{} fills {:.2f} of the height", cat.Name, box.height));
    }
    Print(Json::Object{{"cats", cats}});
    if (cats.empty()) Fail("no cat is staged");
    if (!faults.empty()) Fail(fmt::format("{}", fmt::join(faults, "; ")));
}

// The guide's bubble leaves clear what the step shows the player: the focused target, the arrows and what they point
// at, the darkened holes, the staged cats (in the studio, and in the photo being framed or taken) and the marked
// elements. A cat is measured round the reach of its bones, which is wider than what it draws: a twentieth of that
// may lie under the bubble.
void Driver::ExpectClear(const Words&) {
    constexpr float CatShare = 0.05f;
    auto bubbles = GuideBubble();
    if (bubbles.empty()) Fail("the guide's bubble is not showing");
    auto clear = Ombrel::Tutorial::GuideKeepsClear();
    const auto screen = PhotoEditScreen::Instance();
    if (screen && screen->Object().IsActiveInHierarchy() &&
        screen->CurrentScreenState() == PhotoEditScreen::ScreenState::Capture) {
        const Rect photo = screen->PhotoOnScreen();
        for (const auto& cat : screen->StagedCatsInPhoto()) {
            clear.push_back({{photo.x + cat.Box.x * photo.width, photo.y + cat.Box.y * photo.height,
                              cat.Box.width * photo.width, cat.Box.height * photo.height},
                             true});
        }
    }
    const auto json = [](const Rect& rect) {
        return Json::Array{std::round(rect.x), std::round(rect.y), std::round(rect.width), std::round(rect.height)};
    };
    Json::Array shownBubbles, shownClear;
    for (const Rect& bubble : bubbles) shownBubbles.push_back(json(bubble));
    for (const auto& kept : clear) shownClear.push_back(Json::Object{{"rect", json(kept.Area)}, {"cat", kept.Cat}});
    Print(Json::Object{{"bubble", shownBubbles}, {"clear", shownClear}});
    std::vector<std::string> faults;
    for (const auto& kept : clear) {
        float covered = 0;
        for (const Rect& bubble : bubbles) {
            const Rect both = bubble.Intersection(kept.Area);
            if (!both.IsEmpty()) covered += both.width * both.height;
        }
        const float allowed = kept.Cat ? CatShare * kept.Area.width * kept.Area.height : 0;
        if (covered > allowed) {
            faults.push_back(fmt::format("the bubble covers {}{:.0f},{:.0f} {:.0f}x{:.0f}", kept.Cat ? "a cat at " : "",
                                         kept.Area.x, kept.Area.y, kept.Area.width, kept.Area.height));
        }
    }
    // Nor may an arrow lie over another control than the one at its tip; a control as big as a quarter of the screen
    // is a backdrop. Each arrow is named for the side of its target that it stands on.
    const Vec2 screenSize = Rendering::ScreenSize().ToVec2();
    const std::pair<const char*, Vec2> sides[] = {
        {"Down", {0, -1}}, {"Up", {0, 1}}, {"Left", {1, 0}}, {"Right", {-1, 0}}};
    for (const auto& [side, pointing] : sides) {
        for (const Rect& arrow : Screen::ShownRects(fmt::format("Pointer/{}/Graphic", side))) {
            const Vec2 tip = arrow.Centre() + pointing * (arrow.Size() / 2.0f + Vec2(16));
            for (const auto& control : Screen::Tappable()) {
                const Rect rect = RectTransform::Of(*control).ScreenRect();
                if (rect.width * rect.height > screenSize.x * screenSize.y / 4 || rect.Contains(tip)) continue;
                const Rect both = arrow.Intersection(rect);
                if (both.width > 2 && both.height > 2) faults.push_back("an arrow covers " + control->Path());
            }
        }
    }
    if (!faults.empty()) Fail(fmt::format("{}", fmt::join(faults, "; ")));
}

void Driver::Stats(const Words&) {
    const auto percentile = [&](double Timing::* field, double share) {
        if (m_timings.empty()) return 0.0;
        std::ranges::sort(m_timings, {}, field);
        return std::round(m_timings[static_cast<size_t>(share * static_cast<double>(m_timings.size() - 1))].*field *
                          100) /
               100;
    };
    Graphics::TakeStatistics();
    m_game->Step(true);
    const DrawStatistics drawn = Graphics::TakeStatistics();
    Print(Json::Object{{"cpu_ms_p50", percentile(&Timing::cpu, 0.5)},
                       {"cpu_ms_p99", percentile(&Timing::cpu, 0.99)},
                       {"frame_ms_p50", percentile(&Timing::frame, 0.5)},
                       {"frame_ms_p99", percentile(&Timing::frame, 0.99)},
                       // What the frames drew: the quality level, and the size it renders at, which a level may
                       // set below the window's.
                       {"quality", std::string(Quality::Current().name)},
                       {"render_size", fmt::format("{}x{}", m_game->GetWindow().RenderSize().width,
                                                   m_game->GetWindow().RenderSize().height)},
                       {"triangles", drawn.triangles},
                       {"draw_calls", drawn.drawCalls},
                       {"rss_mb", std::round(ResidentMegabytes())},
                       {"objects", EngineObject::LiveCount()}});
    m_timings.clear();
}

void Driver::Advance(const Words& words) {
    Clock::Advance(std::stod(words[1]));
    Step();
}

void Driver::Align(const Words& words) {
    const int64_t every = std::stoll(words[1]) * Clock::TicksPerSecond;
    if (every <= 0) Fail("align takes a number of seconds above zero");
    const int64_t since = Clock::UtcTicks() - Clock::UnixEpochTicks;
    // A second past the turn, so that a server that counts whole seconds has turned too.
    const int64_t next = (since / every + 1) * every + Clock::TicksPerSecond;
    Clock::Advance(static_cast<double>(next - since) / Clock::TicksPerSecond);
    Step();
}

void Driver::DeviceEvent(const Words& words) {
    if (words[0] == "pause" || words[0] == "resume") {
        // A phone sent to the background loses focus first, and regains it last.
        const bool pause = words[0] == "pause";
        if (pause) Frame::SetFocused(false);
        Frame::SetPaused(pause);
        if (!pause) Frame::SetFocused(true);
    } else {
        Device::DesktopConnectivity::Instance().SetConnected(words[0] == "online");
    }
    Step();
}

void Driver::ExpectClipboard(const Words& words) {
    const std::string wanted = Unquote(words[1]), held = Device::IClipboard::Current().Text();
    if (held.find(wanted) == std::string::npos)
        Fail(fmt::format("the clipboard holds {} characters without it", held.size()));
}

void Driver::ExpectProfile(const Words& words) {
    const std::string key = Unquote(words[1]);
    int wanted = 0;
    const auto [end, error] = std::from_chars(words[2].data(), words[2].data() + words[2].size(), wanted);
    if (error != std::errc() || end != words[2].data() + words[2].size()) Fail("the value is not a whole number");
    if (!PlayerProfile::HasKey(key)) Fail(fmt::format("the profile holds nothing under {}", key));
    if (const int held = PlayerProfile::GetInt(key); held != wanted) Fail(fmt::format("the profile holds {}", held));
}

void Driver::Link(const Words& words) {
    Device::ILinks::Current().OnOpenUrl.Raise(words[1]);
    Step();
}

void Driver::TapNotification(const Words& words) {
    const int displayId = words.size() > 1 ? std::stoi(words[1]) : -1;
    if (!Device::DesktopLocalNotifications::Instance().Tap(displayId)) Fail("no such notification is scheduled");
    Step();
}

void Driver::Admin(const Words& words) {
    const auto succeeded = VOSK::Online::GetService<AdminService>()->Send(words[1], words[2], Json::Parse(words[3]));
    if (!StepUntil([&] { return succeeded->IsComplete(); }, Patience) || !succeeded->Data())
        Fail("the server refused it");
}

void Driver::Monkey(const Words& words) {
    const auto anywhere = [&] { return Vec2(m_random.Value(), m_random.Value()) * Rendering::ScreenSize().ToVec2(); };
    for (int count = std::stoi(words[1]); count > 0; --count) {
        // Mostly it waits like a player, but now and then it touches in the middle of a transition.
        if (m_random.Value() < 0.8f && !StepUntil(Screen::TakesInput, LongestBlock)) Fail("input stays blocked");
        const float choice = m_random.Value();
        const auto controls = choice < 0.65f ? Screen::Tappable() : std::vector<Handle<SceneObject>>();
        if (!controls.empty()) {
            const Vec2 point = Screen::CentreOf(*controls[m_random.Range(0, static_cast<int>(controls.size()))]);
            Touch(point, point, 0);
        } else if (choice < 0.9f) {
            const Vec2 from = anywhere();
            choice < 0.8f ? Touch(from, from, 0) : Touch(from, anywhere(), 0.1);
        } else {
            Back(words);
        }
        if (Frame::IsQuitRequested()) Restart(words);
        FailOnLoggedErrors();
    }
}

void Driver::MonkeyAtFunnel(const Words& words) {
    m_monkeyAtFunnel.emplace(std::stoi(words[1]), words[2]);
}

void Driver::AfterMonkey(const Words&) {
    // Reached in turn only when the step never came.
    if (m_monkeyAtFunnel) Fail(fmt::format("step {} of the new-user funnel was never sent", m_monkeyAtFunnel->first));
}

void Driver::Allow(const Words& words) {
    m_allowed.push_back(Unquote(words[1]));
}

void Driver::Trigger(const Words& words) {
    StepUntil(Screen::TakesInput, Patience);
    FlowManager::Instance()->Trigger(words[1]);
    Step();
}

void Driver::Language(const Words& words) {
    const auto change = Ombrel::Localisation::LocalisationManager::Instance()->ChangeLanguage(words[1]);
    StepUntil([&] { return change.IsComplete(); }, Patience);
    Step();
}

void Driver::Resize(const Words& words) {
    LaunchOptions options;
    if (!options.Parse("--size", words[1])) Fail("expected WxH");
    m_game->GetWindow().Resize(options.window.size);
    StepFor(0.1);
}

void Driver::Restart(const Words&) {
    m_game->Restart();
    Step();
}

void Driver::ControlServer(const Words& words) {
    if (words[1] != "start" && words[1] != "stop") Fail("expected start or stop");
    words[1] == "start" ? m_game->Servers().StartLocalServer() : m_game->Servers().StopLocalServer();
}

}  // namespace Drive
