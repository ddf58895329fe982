/*
 * Parses a notification's URL into a QueuedDeeplink, stores it in s_state and later turns it into
 * a flow trigger. ProcessURL filters and ProcessNotificationURL parses;
 * ProcessNotificationDeepLink then either starts the link behind the loading screen, when the flow
 * is in its "Game" phase, or leaves it for OpenQueuedLink. Both ways end in DoQueued, which
 * empties the queue, tells the listeners and hands over to Dispatch. The inProgress flag is raised
 * before parsing and is what makes ProcessURL refuse further links, so a path that abandons a link
 * has to lower it.
 */
#include "game/cloud/VOSKDeepLinkReceiver.h"

#include <charconv>

#include "engine/assets/Type.h"
#include "engine/async/Waits.h"
#include "engine/base/Clock.h"
#include "engine/base/Statics.h"
#include "engine/base/Strings.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/app/QueuedLinks.h"
#include "game/app/loading/LoadingScreen.h"
#include "game/events/ScheduledEventManager.h"
#include "game/marketing/analytics/ANXTracking.h"
#include "lib/ui/flow/FlowManager.h"

VELMORA_TYPE(VOSKDeepLinkReceiver)

namespace {

// The queue holds one link at most: a newer one replaces a link still waiting. Receiver and helper
// share this state, so the flag and the queue have to be kept in step by hand.
struct State {
    bool inProgress = false;
    std::optional<DeepLinkHelper::QueuedDeeplink> queued;
    Event<bool, std::optional<std::string>, std::optional<std::string>> onDeeplink;
};

Resettable<State> s_state;

// The locations that a URL can name. A value left out here is reported as unrecognised even if it
// has a name and a target. None is listed, so the text "none" is accepted without a warning.
constexpr DeepLinkLocation Locations[] = {
    DeepLinkLocation::None,  DeepLinkLocation::Nursery, DeepLinkLocation::Customise, DeepLinkLocation::Missions,
    DeepLinkLocation::Trend, DeepLinkLocation::Default, DeepLinkLocation::Store,     DeepLinkLocation::EventHub};

/// What the home does as it is revealed: a notification tapped during the boot opens its screen now.
Routine OpenQueuedLink() {
    // With the flag up, LoadIntoDeeplink is already on its way to the queue; taking the link here
    // as well would let two routines compete for it.
    if (!VOSKDeepLinkReceiver::ProcessURLInProgress()) co_await DeepLinkHelper::DoQueued();
}

}  // namespace

void VOSKDeepLinkReceiver::Describe(Type<VOSKDeepLinkReceiver>&) {}

bool VOSKDeepLinkReceiver::ProcessURLInProgress() {
    return s_state->inProgress;
}

void VOSKDeepLinkReceiver::SetProcessURLInProgress(bool inProgress) {
    s_state->inProgress = inProgress;
}

void VOSKDeepLinkReceiver::OnCreate() {
    DeepLinkReceiver::OnCreate();
    QueuedLinks::SetOpener(&OpenQueuedLink);
    // The analytics catalogue counts every link acted on.
    DeepLinkHelper::OnDeeplink().Subscribe(
        this, [](bool isLocal, const std::optional<std::string>& title, const std::optional<std::string>& body) {
            // The texts are optional in a link, so analytics receives an absent title and an empty
            // one alike.
            ANXTracking::OnDeeplink(isLocal, title.value_or(""), body.value_or(""));
        });
}

void VOSKDeepLinkReceiver::ProcessURL(const std::string& url) {
    // The busy check stands here and not in ProcessNotificationURL, so code that calls that method
    // directly starts a link whether or not another is under way.
    if (url.empty() || ProcessURLInProgress()) return;
    Log::Info(LogID::NOTIFICATIONS, "trying to process url: '{0}'", url);
    ProcessNotificationURL(url);
}

DeepLinkLocation VOSKDeepLinkReceiver::ConvertDeepLinkLocationString(std::string_view text) {
    // Both sides are lowered, so "NURSERY" and "nursery" give the same location. Text that matches
    // nothing becomes None, for which TargetOf has no target; the link then still runs through
    // Dispatch, which lowers the flag.
    const auto lower = Strings::ToLower(text);
    for (const auto location : Locations) {
        if (Strings::ToLower(DeepLinkLocationName(location)) == lower) return location;
    }
    Log::Warning(LogID::NOTIFICATIONS, "Unrecognised URI location: {0} (error: not a location)", text);
    return DeepLinkLocation::None;
}

int VOSKDeepLinkReceiver::ConvertNotificationIDString(std::string_view text) {
    // The one id accepted as a word. It has to be tested before the number parsing, which would
    // refuse it.
    if (text == "AndroidSummaryNotification") return static_cast<int>(NotificationID::AndroidCompoundNotification);
    int id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // Success alone is not enough, because from_chars stops at the first character that doesn't
    // fit: "12abc" yields 12 without an error, but end then points at 'a' and the text is refused.
    // "-1" passes, while "+4", " 4" and an empty text do not.
    if (error == std::errc() && end == text.data() + text.size()) return id;
    Log::Warning(LogID::NOTIFICATIONS, "Unrecognised URI notification id format: {0} (error: {1})", text,
                 error == std::errc::result_out_of_range ? "out of range" : "not a number");
    return static_cast<int>(NotificationID::Invalid);
}

NotificationSource VOSKDeepLinkReceiver::ConvertNotificationSourceString(std::string_view text) {
    const auto lower = Strings::ToLower(text);
    if (lower == "local") return NotificationSource::Local;
    if (lower == "remote") return NotificationSource::Remote;
    Log::Warning(LogID::NOTIFICATIONS, "Unrecognised URI notification source format: {0} (error: not a source)", text);
    // An unknown source counts as Remote, the same value a link has when its URL gives no source.
    return NotificationSource::Remote;
}

// "/Nursery?id=4&source=local" loses its slash, the '?' is found at index 7, "Nursery" becomes the
// location, and "id=4" and "source=local" are read as parameters. The text before the '?' is
// matched as a whole, so a scheme or host still in front of it would turn the location into None.
void VOSKDeepLinkReceiver::ProcessNotificationURL(std::string url) {
    SetProcessURLInProgress(true);
    if (url.starts_with('/')) url.erase(0, 1);
    // A URL of just "/" is empty by now. No link goes on to Dispatch from here, so the flag has to
    // be lowered on the spot or later links would be refused.
    if (url.empty()) {
        SetProcessURLInProgress(false);
        return;
    }
    // Starts with the invalid id, Remote, None and no texts; a parameter that is missing or
    // malformed leaves its default in place.
    DeepLinkHelper::QueuedDeeplink link;
    // Without a query the link names nothing, whatever it holds.
    if (const auto question = url.find('?'); question != std::string::npos) {
        link.Location = ConvertDeepLinkLocationString(std::string_view(url).substr(0, question));
        for (const auto& part : Strings::Split(std::string_view(url).substr(question + 1), '&')) {
            const auto equals = part.find('=');
            // A part needs a key: "title" and "=4" are skipped, while "id=" is let through with an
            // empty value, which the id conversion then turns into Invalid.
            if (equals == std::string::npos || equals == 0) {
                Log::Warning(LogID::NOTIFICATIONS, "Unrecognised URI param format: {0}", part);
                continue;
            }
            const auto key = Strings::ToLower(part.substr(0, equals));
            // Only the first '=' separates, so "title=a=b" gives the title "a=b". The value is
            // stored without any decoding, and if a key is repeated the last one wins.
            const std::string value(part.substr(equals + 1));
            if (key == "id") {
                link.ID = ConvertNotificationIDString(value);
            } else if (key == "source") {
                link.Source = ConvertNotificationSourceString(value);
            } else if (key == "title") {
                link.TitleString = value;
            } else if (key == "body") {
                link.BodyString = value;
            } else {
                Log::Warning(LogID::NOTIFICATIONS, "Unrecognised URI param: {0}={1}", part.substr(0, equals), value);
            }
        }
    }
    Log::Info(LogID::NOTIFICATIONS, "Deep link data: id: '{0}' source: '{1}' location: '{2}'", link.ID,
              link.Source == NotificationSource::Local ? "Local" : "Remote", DeepLinkLocationName(link.Location));
    DeepLinkHelper::ProcessNotificationDeepLink(std::move(link));
}

Event<bool, std::optional<std::string>, std::optional<std::string>>& DeepLinkHelper::OnDeeplink() {
    return s_state->onDeeplink;
}

const std::optional<DeepLinkHelper::QueuedDeeplink>& DeepLinkHelper::Queued() {
    return s_state->queued;
}

void DeepLinkHelper::ProcessNotificationDeepLink(QueuedDeeplink link) {
    // The link goes through the queue even when it is acted on at once, because LoadIntoDeeplink
    // takes it from there.
    s_state->queued = std::move(link);
    const auto flow = FlowManager::Instance();
    // On this path the flag stays up until Dispatch has finished. Outside the "Game" phase it is
    // lowered straight away: otherwise OpenQueuedLink would pass over the stored link, and a later
    // URL could not replace it.
    if (flow && flow->CurrentPhase() == "Game" && CoroutineManager::Instance()) {
        CoroutineManager::Instance()->StartRoutine(LoadIntoDeeplink());
        return;
    }
    // Kept for when the game is entered.
    VOSKDeepLinkReceiver::SetProcessURLInProgress(false);
}

Routine DeepLinkHelper::LoadIntoDeeplink() {
    FlowManager::Instance()->EnableLoadingScreen(true);
    // Looked up before the link changes the view, so that the outro is played on the screen found
    // at the start. If it is not a LoadingScreen, the outro is skipped.
    const auto loading = FlowManager::Instance()->GetUIScreen("Loading");
    co_await DoQueued();
    if (const auto screen = loading.As<LoadingScreen>()) screen->PlayOutroAnim();
}

Routine DeepLinkHelper::DoQueued() {
    if (!s_state->queued) co_return;
    // Taken as it is acted on: a later entry into the game does not act on it again.
    const QueuedDeeplink link = *std::exchange(s_state->queued, std::nullopt);
    // Raised before the location is examined, so listeners also hear of links that lead to no
    // screen.
    OnDeeplink().Raise(link.Source == NotificationSource::Local, link.TitleString, link.BodyString);
    co_await Dispatch(link.ID, link.Source, link.Location);
}

// The two names belong together: Dispatch fires the trigger and then waits for exactly this view
// name, so a name that doesn't match would cost the full wait. None and Customise fall to the
// default case and get an empty pair.
std::pair<std::string, std::string> DeepLinkHelper::TargetOf(DeepLinkLocation location) {
    switch (location) {
        case DeepLinkLocation::Nursery: return {"NurseryScreen", "GoToNursery"};
        case DeepLinkLocation::Missions: return {"Missions", "GoToMissions"};
        case DeepLinkLocation::Trend: return {"Trends", "GoToTrends"};
        case DeepLinkLocation::Default: return {"SanctuaryScreen", "GoToSanctuary"};
        case DeepLinkLocation::Store: return {"StorePopup", "GoToStore"};
        case DeepLinkLocation::EventHub: {
            // Without a themed event the hub link leads to the sanctuary instead, and Dispatch
            // then waits for the sanctuary's view.
            const auto& schedule = GameContext::Instance()->ScheduledEventManager;
            // The view is waited for by the name the flow gives the event hub.
            if (schedule && schedule->ThemedEvent) return {"EventHUBScreen", "GoToEventHub"};
            return {"SanctuaryScreen", "GoToSanctuary"};
        }
        default: return {};
    }
}

// Closes the popups, fires the location's trigger and waits for its view. Whether the view
// arrives, the time runs out or the location has no target, control reaches the last line and the
// flag is lowered.
Routine DeepLinkHelper::Dispatch(int id, NotificationSource source, DeepLinkLocation location) {
    const std::string sourceName = source == NotificationSource::Local ? "Local" : "Remote";
    const auto [viewName, triggerName] = TargetOf(location);
    if (triggerName.empty()) {
        Log::Warning(LogID::NOTIFICATIONS, "something went wrong for: location: '{0}', id: {1}, source: {2}",
                     DeepLinkLocationName(location), id, sourceName);
    }
    Log::Info(LogID::NOTIFICATIONS, "Trying to reach location: location: '{0}', viewName: {1}, triggername: {2}",
              DeepLinkLocationName(location), viewName, triggerName);
    if (!triggerName.empty()) {
        const auto flow = FlowManager::Instance();
        flow->CloseAllPopups();
        if (location == DeepLinkLocation::Default) {
            flow->Trigger("GoToSanctuary");
            co_await WaitSeconds(0.5f);
        }
        // A trigger fired while a view comes or goes would be dropped.
        co_await WaitWhile([] { return FlowManager::Instance()->IsTransitioning(); });
        FlowManager::Instance()->Trigger(triggerName);
        Log::Info(LogID::NOTIFICATIONS, "Trying to reach location: triggerName: '{0}': currentview: {1}", triggerName,
                  FlowManager::Instance()->CurrentViewName());
        // The limit is a point in time, fixed once: a wait begun at second 100 ends at 110 at the
        // latest. Without it, a view that never comes would hold the flag up and block later
        // links.
        const double giveUpAt = Clock::RealSeconds() + LongestWaitForView;
        co_await WaitUntil([viewName, giveUpAt] {
            return FlowManager::Instance()->CurrentViewName() == viewName || Clock::RealSeconds() >= giveUpAt;
        });
        // The wait ends for either of two reasons, so the view is compared again to tell arrival
        // from timeout.
        if (FlowManager::Instance()->CurrentViewName() != viewName) {
            Log::Warning(LogID::NOTIFICATIONS, "Gave up waiting for {0} after {1} s", viewName, LongestWaitForView);
        }
    }
    Log::Info(LogID::NOTIFICATIONS, "Processed Notification Deeplink: id: '{0}' source: '{1}' location: '{2}'", id,
              sourceName, DeepLinkLocationName(location));
    VOSKDeepLinkReceiver::SetProcessURLInProgress(false);
}
