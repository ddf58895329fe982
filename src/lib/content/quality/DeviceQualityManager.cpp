/*
 * Owns the DeviceQuality, applies a setting through it in the first frame, and passes its change
 * event on as OnQualityChanged.
 */
#include "lib/content/quality/DeviceQualityManager.h"

#include "engine/assets/Type.h"
#include "lib/content/quality/LogID.h"

namespace Ombrel::DeviceQualities {

VELMORA_TYPE(DeviceQualityManager)

void DeviceQualityManager::OnCreate() {
    BaseSingleton::OnCreate();
    // Subscribes before OnFirstFrame applies anything, so that the first setting is announced too.
    m_deviceQuality.emplace().OnQualitySettingChanged.Subscribe(this,
                                                                &DeviceQualityManager::DeviceQualitySettingChanged);
}

void DeviceQualityManager::OnFirstFrame() {
    if (!m_deviceQuality->LoadAndApplyProfileQuality()) m_deviceQuality->ApplyDefaultQualitySetting();
}

void DeviceQualityManager::DeviceQualitySettingChanged() {
    Log::Info(LogID::DeviceQuality, "Quality changed to {0}", m_deviceQuality->CurrentQualitySetting()->QualityName);
    OnQualityChanged.Raise();
}

}  // namespace Ombrel::DeviceQualities
