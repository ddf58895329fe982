#pragma once

#include "game/app/views/VOSKUIPopup.h"
#include "lib/backend/core/ForceUpgradeHandler.h"

namespace Ombrel::VOSK {

/// When the back end says that this version is too old, shows the translated alert and pins the game on the upgrade
/// popup for the rest of the run.
class ForceUpgradeHandler : public Solvane::AppIntegration::ForceUpgradeHandler {
public:
    static void Describe(Type<ForceUpgradeHandler>& type);
    static bool ForceUpgradeNeeded();

    Task<RequestManager::ErrorResponses> ConsumeAsync(int errorCode) override;
    std::string Title() const override;
    std::string Body() const override;
    std::string Button() const override;
    std::string URL() const override { return m_androidUpgradeURL; }

private:
    static Routine ShowForceUpgradePopup();

    std::string m_androidUpgradeURL;
};

}  // namespace Ombrel::VOSK

class ForceUpgradePopup : public VOSKUIPopup {};

/// Sends a handshake every so often, and on each return from the background, only so that the back end can refuse it.
class ForceUpgradeChecker : public Component {
public:
    static void Describe(Type<ForceUpgradeChecker>& type);

private:
    void OnFirstFrame() override { StartRoutine(CheckPeriodically()); }
    void OnPause(bool paused) override;

    Routine CheckPeriodically();
    Routine SendRequest();

    int m_secondsBetweenChecks = 120;
    /// Alive for as long as a check is, however that ends.
    std::weak_ptr<void> m_solvaneRequest;
};
