#pragma once

#include "engine/assets/Assets.h"
#include "engine/base/Json.h"

namespace Ombrel::Core {

/// Adds what customer support should know to the support link.
class ISupportInfoProvider {
public:
    virtual ~ISupportInfoProvider() = default;

    /// Keys and texts, in the order first set: `args["device"] = name`.
    virtual void AppendSupportArgs(Json::Object& args) = 0;
};

/// Where the outside pages are, listed in the `ConfigManager`.
struct LinksConfig : Asset {
    static void Describe(Type<LinksConfig>& type);

    std::string moreGamesAddress;
    std::string shortLinkAddress;
    std::string supportAddress;
    /// The game's public page, which shared photos point to.
    std::string shareAddress;
    /// Where newer bundles are downloaded from. It ends with "{0}/", which stands for the platform.
    std::string payloadAddress;
    /// The support site's page where players manage their privacy consent. It ends with "?", for the arguments.
    std::string consentAddress;
    /// The support site's host as the test and staging servers' players reach it.
    std::string supportTestHost;
    std::string supportStagingHost;
    std::string privacyPolicyAddress;
};

/// The addresses of outside pages. Open one with `Device::ILinks::Current().Open`.
namespace Links {

/// Providers are asked in this order, after the one that describes the device.
void RegisterSupportInfoProvider(std::shared_ptr<ISupportInfoProvider> provider);

std::string MoreGames();
std::string RateGame();
std::string CustomerSupport();
/// Empty while the game has no public page.
std::string SharePage();

}  // namespace Links

}  // namespace Ombrel::Core
