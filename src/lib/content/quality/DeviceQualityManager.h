#pragma once

#include "lib/content/quality/DeviceQuality.h"
#include "lib/core/Singleton.h"

namespace Ombrel::DeviceQualities {

/// Applies the stored or the scored quality setting in its first frame, and tells components when the setting changes.
class DeviceQualityManager : public Core::SceneSingleton<DeviceQualityManager> {
public:
    DeviceQuality& GetDeviceQuality() { return *m_deviceQuality; }
    bool CurrentQualityMeetsSetting(std::string_view qualityID) const {
        return m_deviceQuality->CurrentQualityMeetsSetting(qualityID);
    }

    Event<> OnQualityChanged;

protected:
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    void DeviceQualitySettingChanged();

    std::optional<DeviceQuality> m_deviceQuality;
};

}  // namespace Ombrel::DeviceQualities
