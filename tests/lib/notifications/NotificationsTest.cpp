/*
 * Covers local notifications, the permission to show them and push messages, all against the
 * desktop device classes. A test hands its notifications to a manager, pauses or quits the app to
 * have them scheduled, and reads back what the device holds. Scheduling replaces the previous set,
 * and resuming cancels it. The permission and push tests use the same manager and check the
 * answers callers get as well as the flags kept in the save.
 */
#include "device/desktop/DesktopLocalNotifications.h"
#include "device/desktop/DesktopPush.h"
#include "engine/base/Json.h"
#include "lib/core/platform/DeepLinkReceiver.h"
#include "lib/notifications/NotificationManager.h"
#include "lib/storage/DefaultSave.h"
#include "support/EngineTest.h"

namespace {

using namespace Ombrel::Notifications;
using Device::DesktopLocalNotifications;

struct Fixed : ANotification {
    // The defaults make a notification that is shown, has no link and belongs to no group, for
    // which -1 stands. In the initialisers the name outside the brackets is the member and the one
    // inside is the parameter.
    Fixed(int id, DateTime time, bool show = true, std::optional<std::string> link = {}, int group = -1)
        : id(id), time(time), show(show), link(std::move(link)), group(group) {}

    void Prepare() override { ++prepared; }
    bool ShouldShow() const override { return show; }
    DateTime NotificationTimeUTC() const override { return time; }
    int NotificationId() const override { return id; }
    int NotificationGroup() const override { return group; }
    std::string Title() const override { return "title " + std::to_string(id); }
    std::string Body() const override { return "body " + std::to_string(id); }
    std::optional<std::string> DeepLink() const override { return link; }

    int id;
    DateTime time;
    bool show;
    std::optional<std::string> link;
    int group;
    int prepared = 0;
};

// Lets a test choose the notifications: they wait in next until Initialise asks for them through
// PopulateNotifications, which takes them over and empties next. Another Initialise therefore
// needs a new list, or it finds none.
class TestNotificationManager final : public NotificationManager<TestNotificationManager> {
public:
    std::vector<std::unique_ptr<ANotification>> next;

protected:
    void PopulateNotifications() override {
        // Ownership passes to the manager and leaves null pointers in next, which is why it is
        // cleared afterwards.
        for (auto& notification : next) m_allNotifications.push_back(std::move(notification));
        next.clear();
    }
};

class Notifications : public EngineTest {
protected:
    // The manager is a singleton, so it is destroyed here to keep its notifications out of the
    // next test.
    ~Notifications() override { TestNotificationManager::Destroy(); }

    static DateTime In(double seconds) { return DateTime::UtcNow().AddSeconds(seconds); }

    TestNotificationManager& Manager(std::vector<std::unique_ptr<ANotification>> list) {
        auto* manager = TestNotificationManager::Instance();
        // The list must be in place before Initialise, which collects it.
        manager->next = std::move(list);
        manager->Initialise();
        return *manager;
    }

    static std::vector<Json> Payloads() {
        std::vector<Json> payloads;
        for (const auto& one : DesktopLocalNotifications::Instance().All())
            payloads.push_back(Json::Parse(one.payload));
        return payloads;
    }

    // Pushes the items one by one because an initializer list gives only const access to its
    // elements, and a unique_ptr cannot be moved out of those.
    template <class... T>
    static std::vector<std::unique_ptr<ANotification>> List(T... notifications) {
        std::vector<std::unique_ptr<ANotification>> list;
        (list.push_back(std::make_unique<Fixed>(std::move(notifications))), ...);
        return list;
    }
};

TEST_F(Notifications, PausingSchedulesTheDueOnesInTimeOrderAndResumingCancelsThem) {
    // One start time serves all seven, so the distances between them are exact.
    const auto start = DateTime::UtcNow();
    // The least delay is 0.2 minutes, or 12 seconds, and is itself excluded: number 6 lies exactly
    // that far ahead and is dropped, while number 7 lies one millisecond further and stays.
    Manager(List(Fixed(1, start.AddMinutes(5)), Fixed(2, start.AddMinutes(1)), Fixed(3, start.AddMinutes(3)),
                 Fixed(4, start.AddMinutes(2), false), Fixed(5, start.AddSeconds(-1)), Fixed(6, start.AddMinutes(0.2)),
                 Fixed(7, start.AddMinutes(0.2).AddMilliseconds(1))));

    // Raised as the application event, which shows that the manager listens for it by itself;
    // other tests call OnAppPaused directly.
    Ombrel::Core::Application::ApplicationPaused().Raise(true);
    const auto scheduled = DesktopLocalNotifications::Instance().All();
    std::vector<std::pair<int, int>> idAndBadge;
    for (const auto& one : scheduled)
        idAndBadge.emplace_back(one.identifier, Json::Parse(one.payload)["badge_number"].AsInt());
    // Past, hidden and no further ahead than the least delay: dropped. Badges follow time, not list order.
    EXPECT_EQ(idAndBadge, (std::vector<std::pair<int, int>>{{7, 1}, {2, 2}, {3, 3}, {1, 4}}));
    // Index 1 holds notification 2, due in one minute. The device takes its fire time in
    // milliseconds since the Unix epoch.
    EXPECT_EQ(scheduled[1].fireTimeMilliseconds, (start.AddMinutes(1).ToUnixSeconds()) * 1000);

    Ombrel::Core::Application::ApplicationPaused().Raise(false);
    EXPECT_TRUE(DesktopLocalNotifications::Instance().All().empty());
}

TEST_F(Notifications, EveryPassReplacesThePreviousOneAndPreparesEachNotificationFirst) {
    auto& manager = Manager(List(Fixed(1, In(600))));
    manager.OnAppPaused(true);
    EXPECT_EQ(DesktopLocalNotifications::Instance().All().size(), 1u);
    // A second pause without a resume, after the game's state moved on.
    manager.next = List(Fixed(8, In(900)), Fixed(9, In(1200)));
    manager.Initialise();
    // Quitting schedules just as pausing does. Number 1 from the first pass must be gone, although
    // no resume cancelled it.
    manager.OnApplicationQuit();
    std::vector<int> ids;
    for (const auto& one : DesktopLocalNotifications::Instance().All()) ids.push_back(one.identifier);
    EXPECT_EQ(ids, (std::vector{8, 9}));
    // The sum accepts either spelling of the flag and still demands that the line was logged once.
    EXPECT_EQ(Logged("Scheduling title 8, ShouldShow=True") + Logged("Scheduling title 8, ShouldShow=true"), 1);

    manager.next = List();
    manager.Initialise();
    // With nothing to schedule, the pass must still clear what the previous one left on the
    // device.
    manager.OnAppPaused(true);
    EXPECT_TRUE(DesktopLocalNotifications::Instance().All().empty());
}

TEST_F(Notifications, ThePayloadCarriesTheDisplayIdAndTheLinkWithoutSchemeOrHost) {
    Manager(List(Fixed(4, In(3600), true,
                       "ombrel-vosk://com.ombrel.vosk/Nursery?id=4&source=local&title=notif.breed_collect_title&body="
                       "notif.breed_collect_desc"),
                 Fixed(150, In(7200), true, {}, 12)))
        .OnAppPaused(true);
    const auto payloads = Payloads();
    ASSERT_EQ(payloads.size(), 2u);
    EXPECT_EQ(payloads[0].Dump(),
              R"({"title":"title 4","message":"body 4","small_icon":"notification_icon","badge_number":1,)"
              R"("notification_id":4,"channel_id":"default","deep_link":"/Nursery?id=4&source=local&title=)"
              R"(notif.breed_collect_title&body=notif.breed_collect_desc"})");
    // Without a link the key is left out altogether instead of being written empty.
    EXPECT_FALSE(payloads[1].Contains("deep_link"));
    // The displayed id is the group when there is one, 12 here, and otherwise the notification's
    // own id, such as the 4 above. The identifier on the device stays 150 either way.
    EXPECT_EQ(payloads[1]["notification_id"].AsInt(), 12);
    EXPECT_EQ(DesktopLocalNotifications::Instance().All()[1].identifier, 150);
}

TEST_F(Notifications, LinksKeepEverythingAfterTheHostEscaped) {
    // Whatever is escaped already stays as it is, so %20 does not become %2520. Spaces, quotes and
    // the two bytes of the accented letter are escaped, and a link without a path gets a single
    // slash.
    const std::pair<const char*, const char*> cases[] = {
        {"game://host/Store", "/Store"},
        {"game://host/Nursery?id=4&a=%20b", "/Nursery?id=4&a=%20b"},
        {"game://host/EventHub?title=a b&body=\"caf\xC3\xA9\"", "/EventHub?title=a%20b&body=%22caf%C3%A9%22"},
        {"game://host?x=1", "/?x=1"},
        {"game://host", "/"},
    };
    for (const auto& [link, expected] : cases) {
        EXPECT_EQ(LocalNotificationsPlatform_Android::PathAndQuery(link), expected) << link;
    }
}

TEST_F(Notifications, ATappedNotificationOpensTheGameWithItsLink) {
    struct Receiver : Ombrel::Core::DeepLinkReceiver {
        void ProcessURL(const std::string& url) override { urls.push_back(url); }
        std::vector<std::string> urls;
    };
    const auto object = Build("name: links");
    auto receiver = object->AddComponent<Receiver>();
    // Number 5 has no link, which lets the test tell opening the game from passing on a link.
    Manager(List(Fixed(4, In(3600), true, "game://host/Nursery?id=4"), Fixed(5, In(60)))).OnAppPaused(true);

    auto& device = DesktopLocalNotifications::Instance();
    EXPECT_TRUE(device.Tap(4));
    // The first tap removed the notification, so there is nothing left to tap under this id.
    EXPECT_FALSE(device.Tap(4));
    // Without an id the tap takes the one that remains, number 5. It opens the game but sends the
    // receiver nothing.
    EXPECT_TRUE(device.Tap());
    EXPECT_EQ(receiver->urls, (std::vector<std::string>{"/Nursery?id=4"}));
    EXPECT_TRUE(device.All().empty());
}

class NotificationPermission : public Notifications {
protected:
    static bool Flag(std::string_view key) { return NotificationPermissions::Stored(key); }
};

TEST_F(NotificationPermission, AnOlderSystemNeedsNoAsking) {
    // Android asks for this permission at run time from API level 33 on. Below that the manager
    // reports it as both granted and already asked for.
    Device::DesktopNotificationPermission::Instance().SetPlatformLevel(32);
    auto& manager = Manager({});
    EXPECT_TRUE(manager.HasPermissionForNotifications());
    EXPECT_TRUE(manager.HasAskedForNotifications());
    EXPECT_EQ(Device::DesktopDialog::Top(), nullptr);
}

TEST_F(NotificationPermission, TheAnswerIsStoredWhateverItIs) {
    using enum PermissionState;
    // Button 0 grants and the other two deny. Button 2 comes last because its lasting refusal is
    // what the request after the loop relies on.
    const std::pair<int, bool> cases[] = {{0, true}, {1, false}, {2, false}};
    for (const auto& [button, granted] : cases) {
        // The answer is kept in two places, this file on the device side and the flags in the
        // save. Both are emptied before UpdatePermissionStatus makes the living singleton read
        // them again; otherwise the next round would start with the previous answer.
        Files::Write(Files::DataFolder() / "notification-permission", "");
        Ombrel::Core::KVS::DefaultSave::Instance()->EraseAll(true);
        NotificationPermissions::Instance()->UpdatePermissionStatus();
        auto& manager = Manager({});
        EXPECT_FALSE(manager.HasAskedForNotifications());
        auto request = manager.RequestPermissionForNotifications();
        auto* dialog = Device::DesktopDialog::Top();
        ASSERT_NE(dialog, nullptr);
        dialog->Press(button);
        // The result reaches the caller only while frames run, so reading it right after the press
        // would be too early.
        ASSERT_TRUE(RunUntil([&] { return request.IsComplete(); }));
        EXPECT_EQ(request.Result(), granted) << button;
        EXPECT_EQ(manager.HasPermissionForNotifications(), granted);
        EXPECT_EQ(Flag(NotificationPermissions::HasPermissionKey), granted);
        // The asked flag is set after a refusal too; only the permission flag follows the answer.
        EXPECT_TRUE(Flag(NotificationPermissions::HasAskedKey));
        EXPECT_TRUE(manager.HasAskedForNotifications());
    }
    // "Don't ask again" is remembered by the system: a later request is answered without a dialog.
    PermissionState later = Invalid;
    NotificationPermissions::Instance()->RequestNotificationPermissions([&](auto state) { later = state; });
    EXPECT_EQ(later, DeniedAndDontAskAgain);
    EXPECT_EQ(Device::DesktopDialog::Top(), nullptr);
}

TEST_F(NotificationPermission, EveryWaitingCallerHearsTheTokenOnceInOrder) {
    auto& manager = Manager({});
    std::vector<std::string> answers;
    // The token comes at once on the desktop; the second caller is answered by the known token.
    manager.RegisterForNotifications([&](bool ok, const std::string& token) { answers.push_back(ok ? token : "!"); });
    manager.RegisterForNotifications([&](bool ok, const std::string& token) { answers.push_back(ok ? token : "!"); });
    const auto token = PushNotifications::Instance()->PushToken();
    EXPECT_FALSE(token.empty());
    EXPECT_EQ(answers, (std::vector{token, token}));
    EXPECT_TRUE(manager.HasRegistered());
    // Registering for push messages counts as having asked.
    EXPECT_TRUE(Flag(NotificationPermissions::HasAskedKey));

    // The overload without a callback returns something to wait for, whose result pairs success
    // with the token.
    auto awaited = manager.RegisterForNotifications();
    ASSERT_TRUE(RunUntil([&] { return awaited.IsComplete(); }));
    EXPECT_EQ(awaited.Result(), std::pair(true, token));
    // The third registration must not call the two earlier callbacks again.
    EXPECT_EQ(answers.size(), 2u);
    // The token must not appear in the log.
    EXPECT_EQ(Logged(token), 0);
}

TEST_F(NotificationPermission, WithoutPushServicesTheCallersHearOfIt) {
    // Has to come before the registration, which would otherwise get a token at once.
    Device::DesktopPushService::Instance().SetAvailable(false);
    auto& manager = Manager({});
    auto awaited = manager.RegisterForNotifications();
    ASSERT_TRUE(RunUntil([&] { return awaited.IsComplete(); }));
    // The wait ends with a failure instead of staying open, so a caller is not left hanging.
    EXPECT_FALSE(awaited.Result().first);
    EXPECT_TRUE(PushNotifications::Instance()->PushToken().empty());
}

TEST_F(NotificationPermission, PushMessagesWithANotificationAreShownUnderOneIdEach) {
    Manager({}).RegisterDeviceForPushNotifications();
    auto& push = Device::DesktopPushService::Instance();
    // Display ids are given out from 1000 per message id: "a" gets 1000 and "b" 1001. The second
    // "a" reuses 1000 and replaces the first, which puts it behind "b" in the list.
    for (const auto* id : {"a", "b", "a"}) {
        ASSERT_TRUE(push.Deliver({.messageId = id, .hasNotification = true, .title = id, .body = "hi"}));
    }
    // A message that carries only data is delivered but shows nothing, so it is absent from the
    // list below.
    ASSERT_TRUE(push.Deliver({.messageId = "c", .hasNotification = false, .title = "data only"}));
    std::vector<std::pair<std::string, int>> shown;
    for (const auto& payload : Payloads()) {
        shown.emplace_back(payload["title"].AsString(), payload["notification_id"].AsInt());
        EXPECT_EQ(payload["small_icon"].AsString(), "notification_icon");
    }
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, int>>{{"b", 1001}, {"a", 1000}}));
}

}  // namespace
