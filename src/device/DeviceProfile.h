#pragma once

#include <string>

namespace Device {

/// What the game may know about the machine that it runs on.
struct DeviceProfile {
    /// Shares of the screen's width or height that a notch or rounded corner takes from each edge.
    struct Insets {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
    };

    /// Read from the machine at first use. Change it before the game starts to stand in for another device.
    static DeviceProfile& Current();

    /// The name by which servers, bundles and analytics know the game's platform.
    std::string platform = "android";
    std::string osVersion;
    std::string model;
    std::string shortModel;
    bool isTablet = false;
    /// The local time zone's standard name, such as "GMT".
    std::string timeZone;
    /// "en", and "en_GB".
    std::string language;
    std::string locale;
    /// Empty without a mobile network.
    std::string carrier;
    /// Empty where there is no advertising service.
    std::string advertisingId;
    bool advertisingTrackingEnabled = false;

    /// Pixels to the inch, or 0 when unknown.
    float dpi = 0.0f;
    Insets safeArea;

    int processorCount = 1;
    int processorMegahertz = 0;
    int memoryMegabytes = 0;
};

/// A random id that stays the same for as long as the data folder does.
std::string InstallationId();

}  // namespace Device
