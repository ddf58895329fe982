/*
 * Finds the host inside a link and swaps it for the support host that matches the game server,
 * leaving the scheme, path and query as they were.
 */
#include "game/marketing/consent/ConsentLinkUtility.h"

#include "game/gameserver/VOSKServerConfig.h"
#include "lib/core/config/ConfigManager.h"
#include "lib/core/platform/Links.h"

namespace ConsentLinkUtility {

std::string_view HostOf(std::string_view url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string_view::npos) return {};
    const std::string_view rest = url.substr(scheme + 3);
    return rest.substr(0, rest.find_first_of("/?#"));
}

std::string FixSolvaneURL(std::string_view url, std::string_view serverURL, const SupportHosts& hosts) {
    const std::string_view host = HostOf(url);
    if (host.empty() || host != hosts.live) return std::string(url);
    const std::string* replacement = serverURL.find("test") != std::string_view::npos      ? &hosts.test
                                     : serverURL.find("staging") != std::string_view::npos ? &hosts.staging
                                                                                           : nullptr;
    if (!replacement || replacement->empty()) return std::string(url);
    const size_t at = static_cast<size_t>(host.data() - url.data());
    return std::string(url.substr(0, at)) + *replacement + std::string(url.substr(at + host.size()));
}

std::string FixSolvaneURL(std::string_view url) {
    using Ombrel::Core::ConfigManager;
    const auto links = ConfigManager::Instance()->GetConfig<Ombrel::Core::LinksConfig>();
    const auto server = ConfigManager::Instance()->GetConfig<VOSK::Online::VOSKServerConfig>();
    // Without both settings there is no way to choose a host, so the link stays as it is.
    if (!links || !server) return std::string(url);
    return FixSolvaneURL(
        url, server->ServerURL,
        {std::string(HostOf(links->consentAddress)), links->supportTestHost, links->supportStagingHost});
}

}  // namespace ConsentLinkUtility
