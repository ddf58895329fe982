/*
 * Drives the platform classes through the desktop device layer. A test changes a device state or
 * raises a device event and then reads what the matching Ombrel::Core class reports, or acts on
 * that class and reads the device. Dialogs are answered through DesktopDialog::Top(), which is
 * null while nothing is shown, and the web view loads its page from a local server.
 */
#include "device/DeviceProfile.h"
#include "device/ILinks.h"
#include "device/IScreenSleep.h"
#include "device/desktop/DesktopConnectivity.h"
#include "device/desktop/DesktopDialog.h"
#include "engine/base/Clock.h"
#include "engine/net/Http.h"
#include "lib/core/platform/AlertView.h"
#include "lib/core/platform/Application.h"
#include "lib/core/platform/DeepLinkReceiver.h"
#include "lib/core/platform/Links.h"
#include "lib/core/platform/NetworkState.h"
#include "lib/core/platform/Parameters.h"
#include "lib/core/platform/PlatformUtility.h"
#include "lib/core/platform/SleepSupressionScope.h"
#include "lib/core/platform/SystemLanguage.h"
#include "lib/core/platform/WebView.h"
#include "support/EngineTest.h"
#include "support/LocalWebServer.h"

namespace {

using namespace Ombrel::Core;
using Device::DesktopDialog;
using Platform = EngineTest;

TEST_F(Platform, TheNetworkIsUnknownUntilItsFirstChangeWhenStartingOffline) {
    using enum NetworkState::Status;
    auto& connectivity = Device::DesktopConnectivity::Instance();
    connectivity.SetConnected(false);
    // The first entry is read before a change has been reported, so it is Unknown even though the
    // device is already offline.
    std::vector<NetworkState::Status> states = {NetworkState::CurrentState()};
    NetworkState::NetworkStateChanged().Subscribe(nullptr, [&](auto state) { states.push_back(state); });
    // Three calls give two events, because the repeated true changes nothing: Unknown, then
    // Online, then Offline.
    for (const bool connected : {true, true, false}) connectivity.SetConnected(connected);
    EXPECT_EQ(states, (std::vector{Unknown, Online, Offline}));
}

TEST_F(Platform, HandsOnTheLinksThatOpenTheApp) {
    struct Receiver : DeepLinkReceiver {
        void ProcessURL(const std::string& url) override { urls.push_back(url); }
        std::vector<std::string> urls;
    };
    const auto receiver = Build("name: Links")->AddComponent<Receiver>();
    // The empty link is raised first and must be dropped before it reaches ProcessURL.
    for (const char* url : {"", "velmora://home"}) Device::ILinks::Current().OnOpenUrl.Raise(url);
    EXPECT_EQ(receiver->urls, std::vector<std::string>{"velmora://home"});
}

TEST_F(Platform, CountsALaunchAndEachReturnAsASession) {
    EXPECT_EQ(Parameters::SessionCount(), 1);
    // Pausing leaves the count at 1; only the return raises it to 2.
    Frame::SetPaused(true);
    EXPECT_EQ(Parameters::SessionCount(), 1);
    Frame::SetPaused(false);
    EXPECT_EQ(Parameters::SessionCount(), 2);
}

TEST_F(Platform, KeepsTheScreenAwakeUntilTheLastScopeEnds) {
    const auto& sleep = Device::IScreenSleep::Current();
    {
        const SleepSupressionScope outer;
        {
            // The scopes are counted, 1 then 2 then 1 again, so the end of the inner one must not
            // give the screen back to the system setting.
            const SleepSupressionScope inner;
        }
        EXPECT_EQ(sleep.Timeout(), sleep.NeverSleep);
    }
    EXPECT_EQ(sleep.Timeout(), sleep.SystemSetting);
    // A Pop without a scope takes the count from 0 to -1, which is logged.
    SleepSupressionScope::Pop();
    EXPECT_EQ(Logged("Sleep Suppression is < 0! -1"), 1);
}

TEST_F(Platform, DescribesTheDeviceInHeadersAndTheSupportLink) {
    struct Account : ISupportInfoProvider {
        // The value holds a space and an ampersand to show that provider values are encoded, as
        // %20 and %26; a bare ampersand would start a new argument.
        void AppendSupportArgs(Json::Object& args) override { args["device"] = "A & B"; }
    };
    auto& device = Device::DeviceProfile::Current();
    device.osVersion = "33";
    device.language = "zh";
    device.locale = "zh_TW";
    // With no offset the datetime argument shows midnight itself, 00:00, with its colon encoded as
    // %3A.
    Clock::OverrideLocalOffset(0);
    Links::RegisterSupportInfoProvider(std::make_shared<Account>());

    EXPECT_EQ(SystemLanguageHeaderMappings::GetHeaderStringFromSystemLanguage(CurrentSystemLanguage()),
              "zh-TW,en;q=0.7,*;q=0.5");
    EXPECT_EQ(SystemLanguageHeaderMappings::GetHeaderStringFromSystemLanguage(SystemLanguage::Unknown), "en,*;q=0.5");
    // Only the end is compared, which leaves the address before the query open. The provider's
    // argument lands between osversion and locale.
    EXPECT_TRUE(Links::CustomerSupport().ends_with(
        "?os=android&osversion=33&device=A%20%26%20B&locale=zh_TW&appname=VOSK&bundleversion=" +
        Parameters::AppVersion() + "&datetime=01-01-2026%2000%3A00"));
}

// Needs no engine, hence the plain TEST. The enum gets the alias Bits because Platform already
// names the fixture in this file.
TEST(PlatformUtility, NamesTheNinePlatformsFromTheLowestBitUp) {
    using namespace PlatformUtility;
    using Bits = PlatformUtility::Platform;
    EXPECT_EQ(ToString(Bits::PC | Bits::Android), "Android, PC");
    EXPECT_EQ(ToString(Bits::Everything), "Android, iOS, XBoxOne, PS4, PC, Switch, tvOS, PS5, XBoxSeries");
    EXPECT_EQ(ToString(Bits::Unknown), "Unknown");
    // The nine named bits run from 1 to 256 and add up to 511. 512 is the next bit up: it has no
    // name, so the text is empty, and it counts as no platform.
    EXPECT_EQ(ToString(static_cast<Bits>(512)), "");
    EXPECT_TRUE(IsAllPlatform(static_cast<Bits>(511)) && IsNoPlatform(static_cast<Bits>(512)));
    // A mask is valid when it contains the active platform, which is Android here; other bits
    // beside it do no harm.
    EXPECT_TRUE(IsValidForActivePlatform(Bits::Android | Bits::iOS));
    EXPECT_FALSE(IsValidForActivePlatform(Bits::iOS));
}

TEST_F(Platform, OpensOnlyWebAndMailLinks) {
    EXPECT_TRUE(Device::ILinks::Current().Open("https://go.ombrel.example" + Links::RateGame()));
    // None of these has a web or mail scheme: a file address, something shaped like a command-line
    // option and a bare path.
    for (const auto* url : {"file:///etc/passwd", "--help", "/bin/sh"})
        EXPECT_FALSE(Device::ILinks::Current().Open(url));
}

TEST_F(Platform, AnAlertClosesAtAPressUnlessItAlwaysShows) {
    AlertView alert;
    int pressed = -1;
    alert.ButtonPressed.Subscribe(nullptr, [&](int button) { pressed = button; });
    alert.Show("Title", "Message", {"No", "Yes"});
    DesktopDialog::Top()->Press(1);
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(DesktopDialog::Top());

    alert.Show("Title", "Message", {"No", "Yes"});
    // The alert has buttons 0 and 1 only, so 3 raises no event: pressed keeps its 1 and the log
    // tells of the code.
    DesktopDialog::Top()->Press(3);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(Logged("Unrecognised AlertView Response Code: 3"), 1);

    alert.ShowAlways("Update", "Please update", "Store");
    // The press is still reported, as button 0, yet neither it nor the dismissal closes an alert
    // shown this way.
    DesktopDialog::Top()->Press(0);
    DesktopDialog::Top()->Dismiss();
    EXPECT_EQ(pressed, 0);
    EXPECT_TRUE(alert.IsVisible());
}

TEST_F(Platform, AWebViewShowsThePagesWordsAndReportsAFailure) {
    LocalWebServer server;
    server.Get("/page", [](const auto&, httplib::Response& response) {
        // Each piece tests one rule of the text extraction: the style content is dropped, the
        // entity decoded, the line break and space fold into one space, the bold tag does not
        // split "Today", the paragraph starts a new line and the unfinished script tag at the end
        // vanishes.
        response.set_content("<title>News</title><style>p>a{}</style><h1>Tea &amp;\n cake</h1><p>To<b>day</b><script",
                             "text/html");
    });
    const auto address = server.Start();
    WebView view("Done", false);
    const auto load = [&](const std::string& path) {
        view.Load(address + path);
        // Requests advance only when polled. The loop waits up to 0.1 seconds for activity, polls,
        // and stops once nothing is pending, so Loaded is read after the outcome is known.
        for (; Http::PendingCount() > 0; Http::Poll()) Http::WaitForActivity(0.1f);
        return view.Loaded();
    };
    EXPECT_TRUE(load("/page"));
    view.Show();
    EXPECT_EQ(DesktopDialog::Top()->GetFace().title, "News");
    EXPECT_EQ(DesktopDialog::Top()->GetFace().body, "Tea & cake\nToday");
    DesktopDialog::Top()->Press(0);
    EXPECT_TRUE(view.Closed());
    // No handler serves this path, so the server answers 404 and the view must not count as
    // loaded.
    EXPECT_FALSE(load("/missing"));
}

}  // namespace
