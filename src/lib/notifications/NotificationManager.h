/*
 * Turns a subclass's list of notifications into ones scheduled on the device, and passes on the
 * results of push registration. Initialise hooks the app's pause and quit events and has the
 * subclass fill m_allNotifications. A scheduling pass prepares the entries, filters them by
 * ShouldShow and lead time, collects builders in m_pendingNotifications, then cancels what the
 * device holds and sends the builders in time order. Registration runs beside this: callers wait
 * in m_registerResponses until a token, an error or missing push services answers them together.
 */
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/Task.h"
#include "lib/core/SimpleSingleton.h"
#include "lib/core/logging/Log.h"
#include "lib/core/platform/Application.h"
#include "lib/notifications/ANotification.h"
#include "lib/notifications/LocalNotifications.h"
#include "lib/notifications/LogID.h"
#include "lib/notifications/NotificationPermissions.h"
#include "lib/notifications/PushNotifications.h"

namespace Ombrel::Notifications {

/// The game's notifications. While the app is in the background they are scheduled with the device, rebuilt from the
/// game's state on every pass; once it is back they are all cancelled. `T` is the game's subclass.
template <class T>
class NotificationManager : public Core::SimpleSingleton<T> {
public:
    /// Answered with (true, token) or (false, message).
    using RegisterResponse = std::function<void(bool success, const std::string& tokenOrMessage)>;

    // A registration ends in one of these three events, and their handlers all finish in Answer,
    // so a waiting caller hears of whichever comes first.
    NotificationManager() {
        auto* push = PushNotifications::Instance();
        push->DeviceRegistered.Subscribe(this, &NotificationManager::OnNotificationsRegistered);
        push->DeviceRegistrationError.Subscribe(this, &NotificationManager::OnNotificationsError);
        push->ServicesMissing.Subscribe(this, &NotificationManager::OnPushServicesMissing);
    }
    // A virtual call from a destructor runs this class's own Dispose, not a subclass's override,
    // because the derived part is already destroyed.
    ~NotificationManager() override { Dispose(); }

    virtual void Dispose() {
        // Once PushNotifications is gone there are no events left to unsubscribe from.
        if (!PushNotifications::Exists()) return;
        auto* push = PushNotifications::Instance();
        push->DeviceRegistered.Unsubscribe(this);
        push->DeviceRegistrationError.Unsubscribe(this);
        push->ServicesMissing.Unsubscribe(this);
    }

    /// The least lead, in minutes, of a notification that is scheduled.
    virtual double MinNotificationDelay() const { return 0.2; }

    /// When the boot ends and when a soft reboot ends.
    void Initialise() {
        CancelAllNotifications();
        auto& paused = Core::Application::ApplicationPaused();
        auto& quit = Core::Application::ApplicationQuit();
        // Initialise runs again after a soft reboot. Unsubscribing first keeps one subscription
        // per handler, so that a pause does not start two passes.
        paused.Unsubscribe(this, &NotificationManager::OnAppPaused);
        quit.Unsubscribe(this, &NotificationManager::OnApplicationQuit);
        paused.Subscribe(this, &NotificationManager::OnAppPaused);
        quit.Subscribe(this, &NotificationManager::OnApplicationQuit);
        Log::Info(LogID::NOTIFICATIONS, "Adding Notifications...");
        // Without the clear, a soft reboot would append a second copy of the notifications that
        // PopulateNotifications adds.
        m_allNotifications.clear();
        PopulateNotifications();
    }

    void OnAppPaused(bool paused) {
        if (paused) {
            ScheduleLocalNotifications();
        } else {
            CancelAllNotifications();
        }
    }

    // A quit may follow a pause that has already scheduled everything. The second pass replaces
    // the first, since SendQueuedNotifications cancels before it sends.
    void OnApplicationQuit() { ScheduleLocalNotifications(); }

    void CancelAllNotifications() {
        Log::Verbose(LogID::NOTIFICATIONS, "Canceling all notifications");
        LocalNotifications::Instance()->CancelAllNotifications();
        LocalNotifications::Instance()->SetApplicationIconBadgeNumber(0);
    }

    void ScheduleLocalNotifications() {
        RefreshNotifications();
        Log::Info(LogID::NOTIFICATIONS, "Scheduling {0} notifications", m_allNotifications.size());
        for (const auto& notification : m_allNotifications) {
            // Runs before ShouldShow, the title and the time are asked for, so an entry can work
            // them out here.
            notification->Prepare();
            const bool show = notification->ShouldShow();
            Log::Info(LogID::NOTIFICATIONS, "Scheduling {0}, ShouldShow={1}", notification->Title(), show);
            if (show) ScheduleNotification(*notification);
        }
        SendQueuedNotifications();
    }

    // Permission and push registration.

    bool HasPermissionForNotifications() const { return NotificationPermissions::Instance()->HasPermission(); }

    bool HasAskedForNotifications() const { return NotificationPermissions::Instance()->HasAsked(); }

    bool HasRegistered() const { return NotificationPermissions::Instance()->HasRegistered(); }

    /// True when the player allowed notifications.
    Task<bool> RequestPermissionForNotifications() {
        // Shared with the callback, which may outlive this task: if the task is dropped while the
        // question is open, a late answer still writes to valid memory.
        auto answer = std::make_shared<std::optional<PermissionState>>();
        NotificationPermissions::Instance()->RequestNotificationPermissions(
            [answer](PermissionState state) { *answer = state; });
        while (!*answer) co_await NextFrame();
        // The first star opens the shared pointer, the second the optional. Denied and
        // DeniedAndDontAskAgain both come out as false.
        const bool granted = **answer == PermissionState::Granted;
        NotificationPermissions::Store(NotificationPermissions::HasPermissionKey, granted);
        NotificationPermissions::Store(NotificationPermissions::HasAskedKey, true);
        co_return granted;
    }

    void RegisterForNotifications(RegisterResponse response) {
        // Queued before RegisterDevice, which can answer during the call when push services are
        // missing or the token is already known. An empty function is left out, since calling it
        // would throw std::bad_function_call.
        if (response) m_registerResponses.push_back(std::move(response));
        PushNotifications::Instance()->RegisterDevice();
        NotificationPermissions::Store(NotificationPermissions::HasAskedKey, true);
    }

    /// (success, token or message) of the next registration result.
    Task<std::pair<bool, std::string>> RegisterForNotifications() {
        // Shared with the queued response, as in RequestPermissionForNotifications. The loop below
        // looks once a frame and ends at the first result, which may already be there before it
        // starts.
        auto result = std::make_shared<std::optional<std::pair<bool, std::string>>>();
        RegisterForNotifications([result](bool success, const std::string& text) { *result = {success, text}; });
        while (!*result) co_await NextFrame();
        co_return **result;
    }

    // Queues no response and leaves HasAskedKey alone; a token or an error still reaches the two
    // events below.
    void RegisterDeviceForPushNotifications() { PushNotifications::Instance()->RegisterDevice(); }

    // Both events are raised after HasRegisteredKey is stored, so a listener that asks
    // HasRegistered sees the new state, and before the waiting responses are answered.
    Event<std::string> DeviceRegistered;
    Event<std::string> DeviceRegistrationError;

protected:
    // Fills m_allNotifications, which Initialise has just emptied.
    virtual void PopulateNotifications() = 0;
    /// Before each pass: for kinds of which the game has as many as its state holds, such as one for each waiting
    /// entry, so that the list follows that state.
    virtual void RefreshNotifications() {}

    // Owns the entries. They stay from one pass to the next, so Prepare can run many times on the
    // same object.
    std::vector<std::unique_ptr<ANotification>> m_allNotifications;

private:
    // Queues the notification only when it lies far enough ahead. With the default delay of 0.2
    // minutes, a lead of 10 seconds (about 0.17) is dropped and one of 15 seconds (0.25) is
    // queued.
    void ScheduleNotification(ANotification& notification) {
        const auto time = notification.NotificationTimeUTC();
        const auto lead = time - DateTime::UtcNow();
        const int id = notification.NotificationId();
        Log::Verbose(LogID::NOTIFICATIONS, "Scheduling Notification in: {0}d {1}h {2}m {3}s of type {4}", lead.Days(),
                     lead.Hours(), lead.Minutes(), lead.Seconds(), id);
        // Keeps past times out even if a subclass returns a negative MinNotificationDelay. A lead
        // of exactly zero counts as past.
        if (lead.TotalSeconds() <= 0) {
            Log::Verbose(LogID::NOTIFICATIONS, "Not scheduling notification of type {0} because it is in the past!",
                         id);
            return;
        }
        if (lead.TotalMinutes() <= MinNotificationDelay()) {
            Log::Verbose(LogID::NOTIFICATIONS,
                         "Not scheduling notification of type {0} because it is in the next {1}m!", id,
                         MinNotificationDelay());
            return;
        }
        QueueNotification(notification, time);
    }

    void QueueNotification(ANotification& notification, DateTime timeUtc) {
        // Marks the time as UTC first, so that the conversion starts from UTC whatever kind the
        // notification gave it.
        const auto local = timeUtc.WithKind(DateTimeKind::Utc).ToLocalTime();
        Log::Verbose(LogID::NOTIFICATIONS, "Scheduling Notification at: {0} of type {1}", local.ToString(),
                     notification.NotificationId());
        Log::Verbose(LogID::NOTIFICATIONS, "Notification Data: '{0}' '{1}'", notification.Title(), notification.Body());
        LocalNotification::Builder builder;
        builder.SetTitle(notification.Title())
            .SetMessage(notification.Body())
            .SetScheduledTime(local)
            .SetIcon(notification.Icon())
            .SetID(notification.NotificationId())
            .SetAndroidChannel(notification.NotificationChannel())
            .SetAndroidNotificationIdentifier(notification.NotificationGroup());
        // A missing link and an empty one are treated alike: the builder gets no deep link.
        if (const auto link = notification.DeepLink(); link && !link->empty()) {
            Log::Verbose(LogID::NOTIFICATIONS, "Notification URL: {0}", *link);
            builder.SetDeepLink(*link);
        }
        // The badge number is still open here, because it depends on the place among all the
        // queued notifications.
        m_pendingNotifications.push_back(std::move(builder));
    }

    void SendQueuedNotifications() {
        // Clears what an earlier pass left on the device, so that pausing twice does not show a
        // notification twice. The queue itself is not touched.
        CancelAllNotifications();
        Log::Info(LogID::NOTIFICATIONS, "Sending queuedNotifications x{0}", m_pendingNotifications.size());
        // Sorting by time makes the badge count up as notifications arrive: those queued for
        // 18:00, 9:00 and 12:00 get badges 3, 1 and 2. Equal times may end up in either order.
        std::ranges::sort(m_pendingNotifications, {}, &LocalNotification::Builder::ScheduledTime);
        for (std::size_t i = 0; i < m_pendingNotifications.size(); ++i) {
            const auto notification = m_pendingNotifications[i].SetBadgeNumber(static_cast<int>(i) + 1).Build();
            Log::Info(LogID::NOTIFICATIONS, "Sending queuedNotification {0}", notification.Title);
            LocalNotifications::Instance()->ScheduleNotification(notification);
        }
        // Otherwise the next pass would send these again beside its own.
        m_pendingNotifications.clear();
    }

    void OnNotificationsRegistered(const std::string& token) {
        NotificationPermissions::Store(NotificationPermissions::HasRegisteredKey, true);
        DeviceRegistered.Raise(token);
        Answer(true, token);
    }

    void OnNotificationsError(const std::string& message) {
        NotificationPermissions::Store(NotificationPermissions::HasRegisteredKey, false);
        DeviceRegistrationError.Raise(message);
        Answer(false, message);
    }

    /// Without push services no token will come: the callers waiting for one hear so, and nothing is stored.
    void OnPushServicesMissing() { Answer(false, std::string(PushNotifications::ServicesMissingMessage)); }

    void Answer(bool success, const std::string& text) {
        // Empties the member before calling anyone, so a response is called once, and one that
        // registers again joins the new list instead of changing the one being looped over.
        auto responses = std::exchange(m_registerResponses, {});
        for (const auto& response : responses) response(success, text);
    }

    // Filled by QueueNotification during a pass and emptied at its end.
    std::vector<LocalNotification::Builder> m_pendingNotifications;
    std::vector<RegisterResponse> m_registerResponses;
};

}  // namespace Ombrel::Notifications
