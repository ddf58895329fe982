#pragma once

namespace Device {

/// How long the screen stays awake without a touch.
class IScreenSleep {
public:
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;

    static IScreenSleep& Current();
    virtual ~IScreenSleep() = default;

    virtual int Timeout() const = 0;
    virtual void SetTimeout(int timeout) = 0;
};

}  // namespace Device
