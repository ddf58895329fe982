#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Console.h"
#include "engine/base/Files.h"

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
