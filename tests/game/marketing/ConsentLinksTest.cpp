/*
 * Checks how the links to the privacy and consent pages are made. A table of cases sends links
 * through the host replacement, which picks a support host from the game server's address. The
 * fixture then supplies configured addresses and a device profile, and the consent link is read
 * back with tracking refused and allowed.
 */
#include "device/DeviceProfile.h"
#include "game/marketing/consent/ConsentLinkUtility.h"
#include "game/marketing/consent/ConsentManager.h"
#include "lib/core/config/ConfigManager.h"
#include "lib/core/platform/Links.h"
#include "lib/core/platform/Parameters.h"
#include "support/EngineTest.h"

namespace {

using ConsentLinkUtility::FixSolvaneURL;

TEST(ConsentLinks, PointTheSupportSiteAtTheHostOfTheGameServerInUse) {
    const ConsentLinkUtility::SupportHosts hosts{"support.example", "support-test.example", "support-staging.example"};
    const std::string link = "https://support.example/privacy?app=v&platform=android";
    // The word is looked for inside the server's host and need not be its first label, as
    // "staging-test.game.example" shows. Path, query and scheme of the link come through
    // unchanged.
    struct Case {
        std::string_view url, server, expected;
    };
    for (const auto& [url, server, expected] : {
             Case{link, "https://game.example/vosk/", link},
             Case{link, "https://test.game.example/vosk/",
                  "https://support-test.example/privacy?app=v&platform=android"},
             Case{link, "https://staging.game.example/vosk/",
                  "https://support-staging.example/privacy?app=v&platform=android"},
             // "test" wins over "staging".
             Case{link, "https://staging-test.game.example/",
                  "https://support-test.example/privacy?app=v&platform=android"},
             // Only the host moves: a path or a query that names the host stays.
             Case{"https://support.example/support.example?x=support.example", "https://test.example/",
                  "https://support-test.example/support.example?x=support.example"},
             // Other sites, and text that is not a link, are left alone.
             Case{"https://other.example/privacy", "https://test.example/", "https://other.example/privacy"},
             Case{"support.example/privacy", "https://test.example/", "support.example/privacy"},
         }) {
        EXPECT_EQ(FixSolvaneURL(url, server, hosts), expected) << url << " on " << server;
    }
    // A host without a setting keeps the live one.
    EXPECT_EQ(FixSolvaneURL(link, "https://test.example/", {"support.example", "", ""}), link);
}

class ConsentPages : public EngineTest {
protected:
    ConsentPages() {
        auto links = std::make_shared<Ombrel::Core::LinksConfig>();
        // The address ends with the question mark because the parameters are appended straight
        // after it, giving "privacy?app=...".
        links->consentAddress = "https://support.velmora.example/privacy?";
        links->privacyPolicyAddress = "https://velmora.example/privacy";
        Ombrel::Core::ConfigManager::Instance()->SetConfig(links);
    }
    // The device profile is shared beyond this fixture, so an id or a tracking permission left
    // here would show up in later tests.
    ~ConsentPages() override {
        auto& device = Device::DeviceProfile::Current();
        device.advertisingId.clear();
        device.advertisingTrackingEnabled = false;
    }
};

TEST_F(ConsentPages, NameTheAppPlatformAndAdvertisingIdOnlyWhereTrackingIsAllowed) {
    auto& device = Device::DeviceProfile::Current();
    device.advertisingId = "ad-123";
    // The id is present but tracking is refused, so the text "null" takes its place. The link
    // keeps its advertisingid parameter instead of dropping it.
    device.advertisingTrackingEnabled = false;
    EXPECT_EQ(ConsentManager::AdvertisingIDProcessed(), "null");
    const std::string app = Ombrel::Core::Parameters::AppShortName();
    // Without a back-end user the link has no id of the player.
    EXPECT_EQ(ConsentManager::ManageConsentLink(),
              "https://support.velmora.example/privacy?app=" + app + "&platform=android&advertisingid=null");

    // The permission is read at the time of the call: the same profile now yields the id without
    // being set up again.
    device.advertisingTrackingEnabled = true;
    EXPECT_EQ(ConsentManager::AdvertisingIDProcessed(), "ad-123");
    EXPECT_TRUE(ConsentManager::ManageConsentLink().ends_with("&advertisingid=ad-123"));
    EXPECT_EQ(ConsentManager::PrivacyPolicyLink(), "https://velmora.example/privacy");
}

}  // namespace
