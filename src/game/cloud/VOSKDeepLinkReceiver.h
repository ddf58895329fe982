#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/async/Routine.h"
#include "engine/base/Event.h"
#include "game/cloud/Notifications.h"
#include "lib/core/platform/DeepLinkReceiver.h"

/// Turns the link that a tapped notification opens the game with ("/Nursery?id=4&source=local&title=...&body=...")
/// into the screen it names. One link is handled at a time: others that arrive meanwhile are dropped.
class VOSKDeepLinkReceiver : public Ombrel::Core::DeepLinkReceiver {
public:
    static constexpr std::string_view NOTIFICATION_DEEPLINK_SCHEME = "ombrel-vosk";

    static void Describe(Type<VOSKDeepLinkReceiver>& type);

    /// A link is being handled.
    static bool ProcessURLInProgress();
    static void SetProcessURLInProgress(bool inProgress);

    static void ProcessNotificationURL(std::string url);
    static DeepLinkLocation ConvertDeepLinkLocationString(std::string_view text);
    static int ConvertNotificationIDString(std::string_view text);
    static NotificationSource ConvertNotificationSourceString(std::string_view text);

protected:
    void OnCreate() override;
    void ProcessURL(const std::string& url) override;
};

/// The one link waiting to be acted on, and the way to its screen once the game is past its boot.
class DeepLinkHelper {
public:
    struct QueuedDeeplink {
        int ID = static_cast<int>(NotificationID::Invalid);
        NotificationSource Source = NotificationSource::Remote;
        DeepLinkLocation Location = DeepLinkLocation::None;
        std::optional<std::string> TitleString;
        std::optional<std::string> BodyString;
    };

    /// The longest wait for a link's screen; then the link counts as handled, so that others are heard again.
    static constexpr double LongestWaitForView = 10;

    /// (is local, title, body) when a link is acted on.
    static Event<bool, std::optional<std::string>, std::optional<std::string>>& OnDeeplink();

    static const std::optional<QueuedDeeplink>& Queued();
    /// Keeps the link; acts on it at once in the game, else when the game is entered.
    static void ProcessNotificationDeepLink(QueuedDeeplink link);
    /// Behind the loading screen.
    static Routine LoadIntoDeeplink();
    /// Acts on the stored link, once: it is forgotten as it is taken.
    static Routine DoQueued();

    /// The view a location opens and its trigger; empty for a location without a target.
    static std::pair<std::string, std::string> TargetOf(DeepLinkLocation location);

private:
    static Routine Dispatch(int id, NotificationSource source, DeepLinkLocation location);
};
