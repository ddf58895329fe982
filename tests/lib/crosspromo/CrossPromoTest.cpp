/*
 * Follows a cross promotion from its request to what is stored when it closes. The config builds
 * the request address, a local server answers with a page address and an id, and the CrossPromo
 * component loads that page and shows it in a dialog. The component starts on its own once it is
 * built, so the server and the config must be in place before Build.
 */
#include "lib/crosspromo/CrossPromo.h"

#include <gmock/gmock.h>

#include "device/DeviceProfile.h"
#include "device/desktop/DesktopDialog.h"
#include "lib/core/config/ConfigManager.h"
#include "lib/storage/DefaultSave.h"
#include "support/LocalWebServer.h"
#include "support/NetworkTest.h"

namespace {

using Ombrel::CrossPromo::CrossPromoConfig;
using testing::HasSubstr;

using CrossPromotion = NetworkTest;

TEST_F(CrossPromotion, TheRequestNamesTheLastPromotionItsAgeAndTheDeviceWithItsTextsEncoded) {
    Device::DeviceProfile::Current().model = "Pixel 8 Pro";
    CrossPromoConfig config;
    // The base ends in an open argument: GetUrl appends the game's name straight to it and then
    // the other arguments.
    config.UrlBase = "https://promo.example/services/xpromo/xpromo/?games[]=";
    // Given in upper case to show that the request carries it in lower case.
    config.SetLanguage("FR");
    // The second argument is the age in seconds and is sent as it is, so StartTime comes back as
    // 1767225600.
    const std::string first = config.GetUrl(0, StartTime);
    EXPECT_THAT(first, testing::StartsWith("https://promo.example/services/xpromo/xpromo/?games[]=VOSK&sessions="));
    EXPECT_THAT(first, HasSubstr("&last_id=0&"));
    EXPECT_THAT(first, HasSubstr("&hardware=Pixel%208%20Pro&"));
    EXPECT_THAT(first, HasSubstr("&seconds_since_last=1767225600&"));
    EXPECT_THAT(first, HasSubstr("&xpromo_version=2&language=fr"));
    EXPECT_THAT(config.GetUrl(12, 90), HasSubstr("&last_id=12&"));
    EXPECT_EQ(Logged("CrossPromo: url="), 2);
}

TEST_F(CrossPromotion, ThePagesOwnCloseStoresThePromotionAndTheBackKeyNothing) {
    LocalWebServer server;
    std::string address;
    // The handler holds address by reference because it is still empty here. Start fills it in
    // below, before the first request can read it.
    server.Get("/xpromo/", [&](const httplib::Request&, httplib::Response& reply) {
        reply.set_content(R"({"ResponseObject": {"url": ")" + address + R"(/page", "id": 12}})", "application/json");
    });
    server.Get("/page", [](const httplib::Request&, httplib::Response& reply) {
        reply.set_content("<html><head><title>Paw Garden</title></head></html>", "text/html");
    });
    address = server.Start();
    auto config = std::make_shared<CrossPromoConfig>();
    config->UrlBase = address + "/xpromo/?games[]=";
    Ombrel::Core::ConfigManager::Instance()->SetConfig(config);
    auto* save = Ombrel::Core::KVS::DefaultSave::Instance();

    // The back key reaches the page as the overlay hands it on, whatever sees the key first.
    for (const bool back : {true, false}) {
        const auto object = Build("{name: Promo, components: [Ombrel::CrossPromo::CrossPromo]}");
        // The dialog appears only after two answers, the promotion and then its page, so frames
        // are pumped until it is there.
        ASSERT_TRUE(PumpUntil([] { return Device::DesktopDialog::Top() != nullptr; }));
        EXPECT_EQ(Device::DesktopDialog::Top()->GetFace().title, "Paw Garden");
        if (back) {
            Device::DesktopDialog::Top()->Dismiss();
        } else {
            Device::DesktopDialog::Top()->Press(0);
        }
        RunFrames();
        EXPECT_FALSE(Device::DesktopDialog::Top());
        EXPECT_EQ(save->GetInt(Ombrel::CrossPromo::CrossPromo::LastIdKey, 0), back ? 0 : 12) << back;
        const int64_t closed = save->GetLong(Ombrel::CrossPromo::CrossPromo::LastTimeKey, 0);
        if (back) {
            EXPECT_EQ(closed, 0);
        } else {
            // The clock may have moved on since the start of the test, so only a lower bound is
            // checked.
            EXPECT_GE(closed, StartTime);
        }
        // The component goes before the next round, which builds a new one and makes its own
        // request.
        object->Destroy();
        RunFrames();
    }
    Logged("CrossPromo: url=");
    Logged("Loading CrossPromo 12");
}

TEST_F(CrossPromotion, APageThatFailsToLoadIsLoggedAndNeverShown) {
    LocalWebServer server;
    server.Get("/xpromo/", [](const httplib::Request&, httplib::Response& reply) {
        // Nothing listens on the discard port of this machine.
        reply.set_content(R"({"ResponseObject": {"url": "http://127.0.0.1:9/page", "id": 12}})", "application/json");
    });
    auto config = std::make_shared<CrossPromoConfig>();
    config->UrlBase = server.Start() + "/xpromo/?games[]=";
    Ombrel::Core::ConfigManager::Instance()->SetConfig(config);

    const auto object = Build("{name: Promo, components: [Ombrel::CrossPromo::CrossPromo]}");
    const auto promo = object->GetComponent<Ombrel::CrossPromo::CrossPromo>();
    ASSERT_TRUE(PumpUntil([&] { return Logged("OnWebViewError:") > 0; }));
    // Further frames give a second error or a late dialog the chance to show up before the checks.
    RunFrames();
    EXPECT_EQ(Logged("OnWebViewError:"), 1);
    // Ready also turns true after a failure, so it does not say that there is a page to show.
    EXPECT_TRUE(promo->Ready());
    EXPECT_FALSE(promo->Shown() || Device::DesktopDialog::Top());
    Logged("CrossPromo: url=");
}

}  // namespace
