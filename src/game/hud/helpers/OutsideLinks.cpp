/*
 * Opens web pages in the browser, or shows a message popup when the address is not a full one.
 */
#include "game/hud/helpers/OutsideLinks.h"

#include "game/hud/helpers/Utils.h"
#include "lib/core/config/ConfigManager.h"
#include "lib/core/platform/Links.h"

bool OutsideLinks::HasAddress(std::string_view url) {
    // Without its setting, an address is only a path.
    return url.starts_with("http");
}

bool OutsideLinks::Open(const std::string& url) {
    if (!HasAddress(url)) {
        Utils::LaunchMessagePopup("links.missing", VOSK::Online::Error::None, "links.missing_title");
        return false;
    }
    Utils::OpenURL(url);
    return true;
}

// The slash is added here, so the page is given without one: "terms" becomes the configured
// address plus "/terms".
std::string OutsideLinks::ShortLink(std::string_view page) {
    return Ombrel::Core::ConfigManager::Instance()->GetConfig<Ombrel::Core::LinksConfig>()->shortLinkAddress + "/" +
           std::string(page);
}
