/*
 * Opens web addresses on the device, shows a popup when that does not work, and builds short
 * addresses from the links config.
 */
#include "game/app/helpers/OutsideLinks.h"

#include "device/ILinks.h"
#include "game/app/errors/RetryPopup.h"
#include "lib/core/config/ConfigManager.h"
#include "lib/core/platform/Links.h"
#include "lib/ui/flow/FlowManager.h"

bool OutsideLinks::Open(const std::string& url) {
    // Without its setting, an address is only a path.
    if (url.starts_with("http") && Device::ILinks::Current().Open(url)) return true;
    // Reached when the prefix test fails, in which case the device is not asked at all, and when
    // the device reports failure.
    const auto message = std::make_shared<RetryPopup::EnterParams>();
    message->TitleOverrideKey = "links.missing_title";
    message->MessageStringKey = "links.missing";
    message->CanContinue = true;
    FlowManager::Instance()->Trigger("RetryPopup", message);
    return false;
}

std::string OutsideLinks::ShortLink(std::string_view page) {
    return Ombrel::Core::ConfigManager::Instance()->GetConfig<Ombrel::Core::LinksConfig>()->shortLinkAddress + "/" +
           std::string(page);
}
