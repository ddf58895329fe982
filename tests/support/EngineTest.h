#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Console.h"
#include "engine/base/Files.h"
#include "engine/base/Handle.h"

class SceneObject;

/// The base fixture: fresh statics, a virtual clock, seeded chance and an empty data folder. An error or exception that
/// is logged and never asked about with `Logged` fails the test.
class EngineTest : public testing::Test {
protected:
    /// 2026-01-01 00:00:00 UTC.
    static constexpr int64_t StartTime = 1'767'225'600;

    EngineTest();
    ~EngineTest() override;

    /// As if the process had ended and started again, on the same data folder and at the same time of day.
    void Restart();

    static constexpr double FrameSeconds = 1.0 / 60;

    /// Frames run on the virtual clock, and draw nothing to the window.
    void RunFrames(int count = 1);
    void RunSeconds(double seconds);
    /// Runs frames until the condition holds; false if it has not after that many virtual seconds.
    bool RunUntil(const std::function<bool()>& condition, double seconds = 10);

    /// Builds one object, written as in a scene file, in a scene of its own. It may use the game's prefabs.
    Handle<SceneObject> Build(std::string_view yaml);

    /// How many logged lines contain the text. Those lines count as expected.
    int Logged(std::string_view text);

    const Files::TemporaryFolder m_folder;

private:
    struct Line {
        std::string text;
        bool unexpected;
    };

    std::vector<Line> m_lines;
    Console::Listener m_listener;
};
