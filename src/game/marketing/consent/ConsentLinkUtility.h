#pragma once

#include <string>
#include <string_view>

/// Points the support site's links at the support site that goes with the game server in use.
namespace ConsentLinkUtility {

struct SupportHosts {
    std::string live, test, staging;
};

/// A link to the support site, moved to its test host when the game server's URL holds "test", else to its staging
/// host when it holds "staging". Links to other hosts, and hosts without a setting, are left as they are.
std::string FixSolvaneURL(std::string_view url, std::string_view serverURL, const SupportHosts& hosts);
/// The same, with the game server and the hosts of the settings.
std::string FixSolvaneURL(std::string_view url);

/// The host of a link: "a.example" of "https://a.example/page?x=1".
std::string_view HostOf(std::string_view url);

}  // namespace ConsentLinkUtility
