/*
 * Subscribes to the device's opened links at creation, logs each one, empty or not, and passes
 * those with text to the subclass's `ProcessURL`.
 */
#include "lib/core/platform/DeepLinkReceiver.h"

#include "device/ILinks.h"
#include "lib/core/logging/LogID.h"

namespace Ombrel::Core {

void DeepLinkReceiver::OnCreate() {
    Device::ILinks::Current().OnOpenUrl.Subscribe(this, &DeepLinkReceiver::OnOpenURL);
}

void DeepLinkReceiver::OnOpenURL(const std::string& url) {
    Log::Info(LogID::PLATFORM, "Attempted to open URL: '{0}'", url);
    if (!url.empty()) ProcessURL(url);
}

}  // namespace Ombrel::Core
