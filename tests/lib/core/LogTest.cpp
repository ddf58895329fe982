/*
 * Writes messages and runs stopwatches, then counts through Logged the captured lines that contain
 * a given text. The tests cover argument formatting, the level a category lets through and where a
 * timing goes when its scope ends during shutdown.
 */
#include "engine/base/Clock.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "lib/core/logging/EngineLogger.h"
#include "lib/core/logging/LogID.h"
#include "lib/core/logging/StopwatchLog.h"
#include "support/EngineTest.h"

namespace {

using namespace Ombrel::Core;
using Logs = EngineTest;

TEST_F(Logs, FormatOnlyMessagesThatHaveArguments) {
    // The offset is in seconds: 3600 turns midnight into the 01:00:00.000 expected below.
    Clock::OverrideLocalOffset(3600);
    Log::Info(LogID::CORE, "{0} cats");
    Log::Error(LogID::CORE, "{0} cats", 3);
    // With one argument only index 0 exists, so "{1}" cannot be filled; the raw text is logged
    // with the argument after a bar.
    Log::Warning(LogID::CORE, "{1} dogs", 3);
    Log::Error(99, "nowhere");
    EXPECT_EQ(Logged("[Core]<01:00:00.000> {0} cats"), 1);
    EXPECT_EQ(Logged("> 3 cats"), 1);
    EXPECT_EQ(Logged("{1} dogs | 3"), 1);
}

TEST_F(Logs, FollowAnAuthoredConfigWhetherItComesBeforeOrAfterFirstUse) {
    Log::Verbose(LogID::CORE, "unheard");
    for (const auto* name : {"Core", "KVS"}) {
        Log::CreateOrGetCategoryWithLogger<Logging::EngineLogger>({name, false, LogLevel::All});
    }
    Log::Verbose(LogID::CORE, "heard");
    Log::Verbose(LogID::KVS, "heard");
    EXPECT_EQ(Logged("[Core] heard"), 1);
    EXPECT_EQ(Logged("[KVS] heard"), 1);
    // "unheard" also contains "heard", so a count of 2 proves that the message written before the
    // config was dropped.
    EXPECT_EQ(Logged("heard"), 2);
}

TEST_F(Logs, TimeAScopeThatEndsDuringShutdownOnTheConsole) {
    struct Timed : Component {
        void OnCreate() override { stopwatch.emplace("Closing"); }
        void OnDestroy() override { stopwatch.reset(); }
        // An optional lets OnDestroy end the timing itself, instead of leaving it to the
        // destruction of the component.
        std::optional<StopwatchLog> stopwatch;
    };
    Log::CreateOrGetCategoryWithLogger<Logging::EngineLogger>({"Core", false, LogLevel::All});
    {
        const StopwatchLog running("Playing");
    }
    Build("name: Timed")->AddComponent<Timed>();
    Restart();
    EXPECT_EQ(Logged("[Core] Playing took "), 1);
    EXPECT_EQ(Logged("Closing took "), 1);
    // The timing is still reported during shutdown, but without the category prefix that the
    // earlier one carries.
    EXPECT_EQ(Logged("[Core] Closing"), 0);
}

}  // namespace
