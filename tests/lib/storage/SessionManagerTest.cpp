/*
 * Raises the application's pause event by hand and follows the session count through disposal,
 * destruction and restarts. The count lives in the save under "param:sc", so the 2 saved at the
 * end of the first run is where each later launch starts.
 */
#include "lib/core/platform/Application.h"
#include "lib/storage/DefaultSave.h"
#include "lib/storage/SessionManager.h"
#include "support/EngineTest.h"

namespace {

namespace Application = Ombrel::Core::Application;
using Ombrel::Core::SessionManager;
using Ombrel::Core::KVS::DefaultSave;

using SessionCounter = EngineTest;

TEST_F(SessionCounter, CountsTheLaunchAndEachReturnFromTheBackground) {
    auto& paused = Application::ApplicationPaused();
    EXPECT_EQ(SessionManager::Instance()->SessionCount(), 1);
    // Holds a single return, the one false, so 1 becomes 2; the repeated pause adds nothing.
    for (const bool pause : {true, false, true, true}) paused.Raise(pause);
    EXPECT_EQ(SessionManager::Instance()->SessionCount(), 2);

    SessionManager::Instance()->Dispose();
    paused.Raise(false);
    EXPECT_EQ(SessionManager::Instance()->SessionCount(), 2);
    SessionManager::Destroy();
    paused.Raise(false);
    EXPECT_EQ(DefaultSave::Instance()->GetInt("param:sc"), 2);
    DefaultSave::Instance()->Save();

    // A count that no owner saved is lost with the process.
    for (int launch = 0; launch < 2; ++launch) {
        Restart();
        EXPECT_EQ(SessionManager::Instance()->SessionCount(), 3);
    }
}

}  // namespace
