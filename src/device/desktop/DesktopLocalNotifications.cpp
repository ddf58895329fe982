/*
 * Holds scheduled notifications and the badge number in one JSON file, with no copy in memory.
 * Each change reads the file, alters the list or the badge and writes both back through Store.
 * Tapping removes an entry and passes its deep link on to the links service.
 */
#include "device/desktop/DesktopLocalNotifications.h"

#include <algorithm>

#include "device/ILinks.h"
#include "engine/base/Json.h"
#include "engine/base/Statics.h"

namespace Device {

ILocalNotifications& ILocalNotifications::Current() {
    return DesktopLocalNotifications::Instance();
}

DesktopLocalNotifications& DesktopLocalNotifications::Instance() {
    static Resettable<DesktopLocalNotifications> instance;
    return *instance;
}

Files::Path DesktopLocalNotifications::FilePath() {
    return Files::DataFolder() / "notifications.json";
}

std::vector<DesktopLocalNotifications::Scheduled> DesktopLocalNotifications::All() const {
    std::vector<Scheduled> all;
    const auto text = Files::Read(FilePath());
    if (!text) return all;
    const auto file = Json::Parse(*text);
    // A missing file, or text that isn't a JSON object, counts as no notifications; missing fields
    // fall back to 0 or an empty string.
    if (!file.IsObject()) return all;
    for (const auto& entry : file["scheduled"].Elements()) {
        all.push_back({entry["identifier"].IntOr(0), entry["display_id"].IntOr(0), entry["fire_time_ms"].LongOr(0),
                       entry["payload"].StringOr("")});
    }
    return all;
}

int DesktopLocalNotifications::BadgeNumber() const {
    const auto text = Files::Read(FilePath());
    return text ? Json::Parse(*text)["badge"].IntOr(0) : 0;
}

void DesktopLocalNotifications::Store(const std::vector<Scheduled>& all, int badge) const {
    Json::Array scheduled;
    for (const auto& one : all) {
        scheduled.push_back(Json::Object{{"identifier", one.identifier},
                                         {"display_id", one.displayId},
                                         {"fire_time_ms", one.fireTimeMilliseconds},
                                         {"payload", one.payload}});
    }
    // Replaces the whole file, so callers must pass the part they aren't changing as well, or it
    // is lost.
    Files::Write(FilePath(), Json(Json::Object{{"badge", badge}, {"scheduled", scheduled}}).Dump({.formatted = true}));
}

void DesktopLocalNotifications::CancelAll() {
    Store({}, BadgeNumber());
}

void DesktopLocalNotifications::SetBadgeNumber(int number) {
    Store(All(), number);
}

void DesktopLocalNotifications::Schedule(int identifier, int displayId, std::int64_t fireTimeMilliseconds,
                                         const std::string& payload) {
    auto all = All();
    // A display id is held once: scheduling id 7 again replaces the earlier entry, even if its
    // identifier differs.
    std::erase_if(all, [&](const Scheduled& one) { return one.displayId == displayId; });
    all.push_back({identifier, displayId, fireTimeMilliseconds, payload});
    Store(all, BadgeNumber());
}

bool DesktopLocalNotifications::Tap(int displayId) {
    auto all = All();
    // With fire times 500 and 200, Tap(-1) picks the one at 200. An empty list gives end, and so
    // false.
    auto tapped = displayId >= 0 ? std::ranges::find(all, displayId, &Scheduled::displayId)
                                 : std::ranges::min_element(all, {}, &Scheduled::fireTimeMilliseconds);
    if (tapped == all.end()) return false;
    // The link is copied out before the erase, which invalidates the iterator.
    const auto link = Json::Parse(tapped->payload)["deep_link"].StringOr("");
    all.erase(tapped);
    // Stored before the link is raised, so a handler that reads or schedules notifications finds
    // the tapped one gone.
    Store(all, BadgeNumber());
    if (!link.empty()) ILinks::Current().OnOpenUrl.Raise(link);
    return true;
}

}  // namespace Device
