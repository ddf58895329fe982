#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Console.h"
#include "engine/base/Random.h"
#include "game/GameProcess.h"

namespace Drive {

struct Options {
    /// Scripts start on the home, as a player who has been through the new-user flow; `--skip-new-user-flow false`
    /// starts on its first step.
    LaunchOptions launch{
        .window = {.offscreen = true, .waitForDisplay = false}, .admin = true, .skipNewUserFlow = true};
    uint64_t seed = 1;
    /// Follow the machine's clock and draw every frame, instead of stepping a virtual clock.
    bool realTime = false;
    /// In real time, start a frame no sooner than `velmora` would, at the game's target frame rate, rather than as soon
    /// as the last has been drawn: for timing what a player waits through, such as the start.
    bool paced = false;
};

/// What the process holds in memory now, in megabytes.
double ResidentMegabytes();

/// The real game with a script in place of the player. docs/testing.md lists the commands.
class Driver {
public:
    explicit Driver(const Options& options);
    ~Driver();

    /// Throws at the first line that fails, or after which an error has been logged that was not allowed.
    void RunScript(std::string_view script);
    void RunLine(const std::string& line);

    GameProcess& Game() { return *m_game; }
    /// Where the script's `include` lines find their files: the script's own folder, or by default the working one.
    void SetScriptFolder(Files::Path folder) { m_scriptFolder = std::move(folder); }

    void Step();
    /// False if the condition has not held within that many of the game's seconds, not counting those that pass while
    /// a request is out.
    bool StepUntil(const std::function<bool()>& condition, double seconds);
    /// Draws a frame and saves it; a relative path starts at `$VELMORA_TEST_PICTURES`, if that is set.
    Files::Path SavePicture(const Files::Path& file);

private:
    using Words = std::vector<std::string>;

    struct Timing {
        double cpu, frame;
    };

    void Wait(const Words& words);
    void WaitView(const Words& words);
    void Tap(const Words& words);
    void Hold(const Words& words);
    void Drag(const Words& words);
    void Pinch(const Words& words);
    void Wheel(const Words& words);
    void Fingers(const Words& words);
    void Back(const Words& words);
    void TypeText(const Words& words);
    void Key(const Words& words);
    void Expect(const Words& words);
    void ExpectNot(const Words& words);
    void ExpectLines(const Words& words);
    void ExpectSize(const Words& words);
    void ExpectApart(const Words& words);
    void ExpectWhole(const Words& words);
    void ExpectWithin(const Words& words);
    void ExpectHeight(const Words& words);
    void ExpectClipboard(const Words& words);
    void ExpectProfile(const Words& words);
    void Shot(const Words& words);
    void Dump(const Words& words);
    void ExpectFramed(const Words& words);
    void ExpectClear(const Words& words);
    void Where(const Words& words);
    void Stats(const Words& words);
    void Advance(const Words& words);
    void Align(const Words& words);
    void DeviceEvent(const Words& words);
    void Link(const Words& words);
    void TapNotification(const Words& words);
    void Admin(const Words& words);
    void Monkey(const Words& words);
    void MonkeyAtFunnel(const Words& words);
    void AfterMonkey(const Words& words);
    void Allow(const Words& words);
    void Trigger(const Words& words);
    void Language(const Words& words);
    void Resize(const Words& words);
    void Restart(const Words& words);
    void ControlServer(const Words& words);
    void Include(const Words& words);

    void StepFor(double seconds);
    void WaitForTheServer();
    void WaitForTheHud();
    Vec2 Locate(const std::string& target);
    void Touch(Vec2 from, Vec2 to, double seconds);
    void FailOnLoggedErrors();

    bool m_realTime;
    bool m_paced;
    /// The game's time as the frames have played it, without the leaps of `advance` and `align`: what a request's
    /// time-out counts on the virtual clock.
    double m_playedSeconds = 0;
    /// Where the virtual clock is kept between runs in one data folder; empty in real time.
    Files::Path m_clockFile;
    Files::Path m_scriptFolder;
    /// The files that `include` is playing, the innermost last.
    std::vector<Files::Path> m_including;
    Random m_random;
    std::mutex m_errorsMutex;
    Words m_errors, m_allowed;
    Console::Listener m_listener;
    std::optional<GameProcess> m_game;
    std::vector<Timing> m_timings;
    /// Armed by `monkey-at-funnel`: the step of the new-user funnel, and the touches to make once it has been sent.
    std::optional<std::pair<int, std::string>> m_monkeyAtFunnel;
    /// Once they were made, the script's lines are skipped up to its `after-monkey`.
    bool m_skippingToAfterMonkey = false;
};

}  // namespace Drive
