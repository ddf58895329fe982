#include "game/marketing/advertising/AdvertisingManager.h"

#include "device/IRewardedVideos.h"
#include "engine/base/Statics.h"
#include "game/app/LogID.h"

namespace {

/// The device's own videos, until another source is set.
class DeviceVideoSource final : public AdvertisingManager::IVideoSource {
public:
    bool IsVideoAvailable(std::string_view placement) const override {
        return Device::IRewardedVideos::Current().IsAvailable(placement);
    }
    bool Play(std::string_view placement, AdvertisingManager::Callback onEnd) override {
        return Device::IRewardedVideos::Current().Play(placement, std::move(onEnd));
    }
};

struct Source {
    std::shared_ptr<AdvertisingManager::IVideoSource> current = std::make_shared<DeviceVideoSource>();
};
Resettable<Source> s_source;

}  // namespace

std::string AdvertisingPlacements::SkipTimerTypeToString(SkipTimerTypes type) {
    switch (type) {
        case SkipTimerTypes::Breeding: return "ivi_breeding_skip";
        case SkipTimerTypes::PropBuild: return "ivi_prop_build_skip";
        case SkipTimerTypes::Mission: return "ivi_mission_refresh_skip";
        default:
            Log::Warning(LogID::ADVERTISING, "No Advertising Placement string defined for skip timer type {0}",
                         EnumName(type));
            return EnumName(type);
    }
}

void AdvertisingManager::SetVideoSource(std::shared_ptr<IVideoSource> source) {
    s_source->current = std::move(source);
}

bool AdvertisingManager::HasVideoSource() {
    return s_source->current != nullptr;
}

bool AdvertisingManager::IsVideoAvailable(std::string_view placement) {
    return s_source->current && s_source->current->IsVideoAvailable(placement);
}

bool AdvertisingManager::LaunchIVI(std::string_view placement, Callback onEndIVI) {
    return s_source->current && s_source->current->Play(placement, std::move(onEndIVI));
}
