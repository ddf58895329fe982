#include "game/marketing/advertising/AdvertisingManager.h"

#include "engine/base/Statics.h"
#include "game/app/LogID.h"

namespace {

Resettable<std::shared_ptr<AdvertisingManager::IVideoSource>> s_source;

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
    *s_source = std::move(source);
}

bool AdvertisingManager::HasVideoSource() {
    return *s_source != nullptr;
}

bool AdvertisingManager::IsVideoAvailable(std::string_view placement) {
    return *s_source && (*s_source)->IsVideoAvailable(placement);
}

bool AdvertisingManager::LaunchIVI(std::string_view placement, Callback onEndIVI) {
    return *s_source && (*s_source)->Play(placement, std::move(onEndIVI));
}
