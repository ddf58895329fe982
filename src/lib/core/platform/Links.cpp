/*
 * Builds the addresses of outside pages from the authored `LinksConfig` and the facts in
 * `Parameters`. The config is looked up again for each link. The support link also carries
 * arguments, first the defaults and then whatever the registered providers add.
 */
#include "lib/core/platform/Links.h"

#include "engine/assets/Type.h"
#include "engine/base/Format.h"
#include "engine/base/Statics.h"
#include "engine/base/Strings.h"
#include "lib/core/config/ConfigManager.h"
#include "lib/core/platform/Parameters.h"

namespace Ombrel::Core {
namespace {

Resettable<std::vector<std::shared_ptr<ISupportInfoProvider>>> s_supportInfoProviders;

// Returns a copy, or a config of empty addresses when none is listed. Callers then need no null
// check, but a link built from it has only its path or arguments.
LinksConfig Addresses() {
    const auto config = ConfigManager::Instance()->GetConfig<LinksConfig>();
    return config ? *config : LinksConfig();
}

// The keys are part of the support link's query, so renaming one changes what the support page
// receives.
Json::Object DefaultSupportArgs() {
    return {{"os", Parameters::OS()},
            {"osversion", Parameters::OsVersion()},
            {"device", Parameters::DeviceName()},
            {"locale", Parameters::Locale()},
            {"appname", Parameters::AppShortName()},
            {"bundleversion", Parameters::AppVersion()},
            {"datetime", DateTime::Now().ToString("dd-MM-yyyy HH:mm")}};
}

}  // namespace

VELMORA_TYPE(LinksConfig)

void LinksConfig::Describe(Type<LinksConfig>& type) {
    type.Optional("moreGamesAddress", &LinksConfig::moreGamesAddress)
        .Optional("shortLinkAddress", &LinksConfig::shortLinkAddress)
        .Optional("supportAddress", &LinksConfig::supportAddress)
        .Optional("shareAddress", &LinksConfig::shareAddress)
        .Optional("payloadAddress", &LinksConfig::payloadAddress)
        .Optional("consentAddress", &LinksConfig::consentAddress)
        .Optional("supportTestHost", &LinksConfig::supportTestHost)
        .Optional("supportStagingHost", &LinksConfig::supportStagingHost)
        .Optional("privacyPolicyAddress", &LinksConfig::privacyPolicyAddress);
}

void Links::RegisterSupportInfoProvider(std::shared_ptr<ISupportInfoProvider> provider) {
    s_supportInfoProviders->push_back(std::move(provider));
}

std::string Links::MoreGames() {
    // The configured address must not end with a slash, since the path brings its own. For a short
    // name "Cats" the path is "/moregames/play?games=cats".
    return Addresses().moreGamesAddress +
           Format("/moregames/{0}?games={1}", "play", Strings::ToLower(Parameters::AppShortName()));
}

std::string Links::RateGame() {
    return Addresses().shortLinkAddress + Format("/play/{0}", Strings::ToLower(Parameters::AppShortName()));
}

std::string Links::SharePage() {
    return Addresses().shareAddress;
}

std::string Links::CustomerSupport() {
    auto args = DefaultSupportArgs();
    // Providers run after the defaults are set and share one object, so a provider that assigns to
    // an existing key such as "device" replaces its value.
    for (const auto& provider : *s_supportInfoProviders) provider->AppendSupportArgs(args);

    std::vector<std::string> pairs;
    // Values are encoded so that a space or "&" in a device name can't break the query. Keys are
    // written as they are, so providers should choose plain ones.
    for (const auto& [key, value] : args) pairs.push_back(Format("{0}={1}", key, Strings::UrlEncode(value.ToString())));
    return Addresses().supportAddress + "?" + Strings::Join(pairs, "&");
}

}  // namespace Ombrel::Core
