#include <SDL.h>

#include "device/IScreenSleep.h"
#include "engine/base/Statics.h"

namespace Device {
namespace {

/// Holds off the screen saver. Any other time-out leaves it to the desktop's own setting.
class DesktopScreenSleep final : public IScreenSleep {
public:
    int Timeout() const override { return m_timeout; }

    void SetTimeout(int timeout) override {
        m_timeout = timeout;
        timeout == NeverSleep ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
    }

private:
    int m_timeout = SystemSetting;
};

}  // namespace

IScreenSleep& IScreenSleep::Current() {
    static Resettable<DesktopScreenSleep> sleep;
    return *sleep;
}

}  // namespace Device
