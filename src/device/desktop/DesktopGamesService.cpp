#include <cstdlib>

#include "device/DeviceProfile.h"
#include "device/IGamesService.h"
#include "engine/base/Statics.h"

namespace Device {
namespace {

/// A desktop has one player, who needs no account: whoever owns the data folder, unless `VELMORA_PLATFORM_PLAYER`
/// names the account, so that two installs can play as one platform player.
class DesktopGamesService final : public IGamesService {
public:
    void SignIn(bool, Answer answer) override {
        const char* account = std::getenv("VELMORA_PLATFORM_PLAYER");
        m_player = account && *account ? account : InstallationId();
        AuthenticateLocalUser(std::move(answer));
    }

    void AuthenticateLocalUser(Answer answer) override {
        answer(!m_player.empty(), m_player.empty() ? "Nobody is signed in" : "Playing as this computer's local player");
    }

    std::string PlayerId() const override { return m_player; }

private:
    std::string m_player;
};

Resettable<std::unique_ptr<IGamesService>> s_service;

}  // namespace

IGamesService& IGamesService::Current() {
    if (!*s_service) Replace(std::make_unique<DesktopGamesService>());
    return **s_service;
}

void IGamesService::Replace(std::unique_ptr<IGamesService> service) {
    *s_service = std::move(service);
}

}  // namespace Device
