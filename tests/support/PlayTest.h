#pragma once

#include <optional>

#include "driver/Driver.h"
#include "support/EngineTest.h"

/// The whole game against its real server, for tests that mix script lines with a look at the game's own state.
class PlayTest : public EngineTest {
protected:
    /// Starts the game on first use, and throws at the first line that fails.
    void Play(std::string_view script) { GetDriver().RunScript(script); }

    Drive::Driver& GetDriver() { return m_driver ? *m_driver : m_driver.emplace(m_options); }

    Drive::Options m_options;
    std::optional<Drive::Driver> m_driver;
};
