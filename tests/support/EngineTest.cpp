/*
 * Gives each test a known start and drives the game frame by frame on the virtual clock. Console
 * lines are collected throughout, and errors not claimed through `Logged` fail the test at the
 * end.
 */
#include "support/EngineTest.h"

#include "engine/base/Clock.h"
#include "engine/base/Random.h"
#include "engine/scene/Frame.h"
#include "support/BuildObject.h"

EngineTest::EngineTest()
    : m_listener([this](Console::Severity severity, std::string_view text) {
          m_lines.push_back({std::string(text), severity >= Console::Severity::Error});
      }) {
    Restart();
    Clock::UseVirtualTime(StartTime);
    Clock::OverrideLocalOffset(0);
    Random::Shared() = Random(1);
    Files::SetDataFolder(m_folder.GetPath());
}

EngineTest::~EngineTest() {
    // Shut down before the lines are checked, so that errors logged on the way out count too.
    Restart();
    Clock::Reset();
    for (const auto& line : m_lines) EXPECT_FALSE(line.unexpected) << "Logged: " << line.text;
}

void EngineTest::Restart() {
    Frame::Shutdown();
}

void EngineTest::RunFrames(int count) {
    for (int i = 0; i < count; ++i) {
        Clock::Advance(FrameSeconds);
        Frame::Step(false);
    }
}

void EngineTest::RunSeconds(double seconds) {
    // Rounded, as a quotient just under a whole number would lose a frame: 0.5 seconds is 30
    // frames.
    RunFrames(static_cast<int>(std::lround(seconds / FrameSeconds)));
}

bool EngineTest::RunUntil(const std::function<bool()>& condition, double seconds) {
    // Checked before the first frame and again after the last, so a condition that already holds
    // costs no time.
    for (; !condition(); seconds -= FrameSeconds) {
        if (seconds <= 0) return false;
        RunFrames();
    }
    return true;
}

Handle<SceneObject> EngineTest::Build(std::string_view yaml) {
    return BuildObject(yaml);
}

int EngineTest::Logged(std::string_view text) {
    int count = 0;
    for (auto& line : m_lines) {
        if (line.text.find(text) == std::string::npos) continue;
        // Clears lines logged so far; the same error logged later is unexpected again.
        line.unexpected = false;
        ++count;
    }
    return count;
}
