/*
 * Gives features helpers for countdowns, popups, links, number texts, curves and rectangle
 * placement, and keeps no state between calls. A timer belongs to its caller, which passes the
 * same variable by reference each time. Popups and the delayed layout go through shared manager
 * instances. A link has its placeholder filled in first and is then sorted by scheme: to the
 * game's own listeners, to the device, or to the log and the crash reporter.
 */
#include "game/hud/helpers/Utils.h"

#include <algorithm>

#include "device/ICrashReporter.h"
#include "device/ILinks.h"
#include "engine/async/Waits.h"
#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Random.h"
#include "engine/base/Strings.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/canvas/layout/Layout.h"
#include "game/app/CoroutineManager.h"
#include "game/app/GameContext.h"
#include "game/app/LogID.h"
#include "game/gameserver/OnlineServicesManager.h"
#include "game/gameserver/requests/RetryPopupParams.h"
#include "game/model/ServerTime.h"
#include "lib/backend/core/identity/User.h"
#include "lib/text/localisation/Culture.h"
#include "lib/text/localisation/LocalisationManager.h"
#include "lib/ui/flow/FlowManager.h"

namespace {

// Must be in lower case, since it is compared with what `SchemeOf` returns.
constexpr std::string_view GameScheme = "ombrel-vosk";

/// In lower case; empty unless the text is a well-formed absolute link.
std::string SchemeOf(std::string_view url) {
    constexpr std::string_view Separator = "://";
    const size_t end = url.find(Separator);
    if (end == url.npos || end + Separator.size() == url.size()) return {};
    // Taken as unsigned, since the bytes of non-ASCII characters could otherwise be negative and
    // pass for control characters.
    if (std::ranges::any_of(url, [](unsigned char c) { return c <= ' '; })) return {};
    return Strings::ToLower(url.substr(0, end));
}

// Adds only the position, so scale and rotation are left out. Two results compare directly only if
// both rectangles have the same parent.
Rect RectInParent(const RectTransform& rect) {
    const Vec2 position = rect.Object().LocalPosition();
    return Rect::FromMinMax(position + rect.GetRect().Min(), position + rect.GetRect().Max());
}

// Holds a handle, as the object may be destroyed during the wait; it is checked again before use.
Routine RebuildAtEndOfFrame(Handle<SceneObject> object) {
    co_await WaitEndOfFrame();
    if (object) Layout::RebuildNow(*object);
}

}  // namespace

bool Utils::UpdateTimer(float& timer, float deltaTime) {
    // Without this a stopped timer would go on falling and report that it ran out at every call.
    if (!IsTimerRunning(timer)) return false;
    timer -= deltaTime;
    if (timer > 0) return false;
    // The exact value matters, as `IsTimerRunning` tests for equality. A timer set to 0 still
    // counts as running and runs out at its next update.
    timer = NoTimerRunning;
    return true;
}

bool Utils::UpdateTimer(float& timer) {
    return UpdateTimer(timer, Clock::DeltaTime());
}

bool Utils::ShouldUpdateTimer(int& lastCheckedSecond) {
    // Only the second within the minute is kept, from 0 to 59. Starting the caller's variable at
    // -1 makes the first call return true.
    const int second = static_cast<int>(GetServerTime().ToUnixSeconds() % 60);
    return std::exchange(lastCheckedSecond, second) != second;
}

Utils::TimeComponents Utils::SplitTimeIntoComponents(float time) {
    auto rest = static_cast<int64_t>(std::max(time, 0.0f));
    // Takes the whole units out and leaves the remainder for the next, so the calls must go from
    // the largest unit down; the braces below keep that order. 90,061 seconds give 0 weeks, 1 day,
    // 1 hour, 1 minute and 1 second.
    const auto take = [&rest](int64_t unit) { return static_cast<int>(std::exchange(rest, rest % unit) / unit); };
    return {take(604'800), take(86'400), take(3'600), take(60), take(1)};
}

void Utils::LaunchMessagePopup(std::string messageStringKey, VOSK::Online::Error error, std::string titleStringKey,
                               std::string continueStringKey, std::string debugMessage) {
    const auto message = std::make_shared<RetryPopupParams>();
    message->MessageStringKey = std::move(messageStringKey);
    message->Error = error;
    message->TitleOverrideKey = std::move(titleStringKey);
    message->ContinueTextOverrideKey = std::move(continueStringKey);
    message->DebugMessageString = std::move(debugMessage);
    message->CanContinue = true;
    FlowManager::Instance()->Trigger("RetryPopup", message);
}

void Utils::LaunchErrorPopup(VOSK::Online::Error error, std::string debugMessage) {
    const std::string key = Format("error.{0}", static_cast<int>(error));
    // Only the text falls back to the general one; the popup still receives the actual error.
    const bool hasText = LocalisationManager::Instance()->TryTranslate(key).has_value();
    LaunchMessagePopup(hasText ? key : "error.1000", error, {}, {}, std::move(debugMessage));
}

void Utils::OpenURL(std::string_view url) {
    const auto& online = GameContext::Instance()->OnlineServicesManager;
    // Without a user the placeholder becomes 0.
    const int64_t solvaneID = online && online->SolvaneUser() ? online->SolvaneUser()->SolvaneID : 0;
    const std::string link = Strings::Replace(url, SOLVANE_ID_PLACEHOLDER, std::to_string(solvaneID));

    const std::string scheme = SchemeOf(link);
    if (scheme == GameScheme) {
        Device::ILinks::Current().OnOpenUrl.Raise(link);
    } else if (scheme == "http" || scheme == "https") {
        Device::ILinks::Current().Open(link);
    } else {
        // Names the link as it was given, before the player's id was put in.
        const std::string message = Format("Attempted to open malformed URL: {0}", url);
        Log::Warning(LogID::UI, "{0}", message);
        Device::ICrashReporter::Current().ReportNonFatal(message);
    }
}

std::pair<std::string, FormatArg> Utils::ShortFollowers(int followers) {
    if (followers < 1'000) return {"{0}", followers};

    // Cut on the whole number: as a fraction, 2.3 lies just below itself and would be cut to 2.29.
    int cut = 1;
    // `cut` grows until three digits or fewer are left above it. For 12,345 it reaches 100, so the
    // number becomes 12,300 and is shown as 12.3k.
    for (int rest = followers; rest >= 1'000; rest /= 10) cut *= 10;
    const bool isMillions = followers >= 1'000'000;
    return {isMillions ? "{0:0.##}m" : "{0:0.##}k", followers / cut * cut / (isMillions ? 1e6 : 1e3)};
}

std::string Utils::FormatFollowersToString(int followers) {
    const auto [format, number] = ShortFollowers(followers);
    return Ombrel::Localisation::FormatShown(format, number);
}

void Utils::ShowFollowers(TextGraphic& text, int followers) {
    auto [format, number] = ShortFollowers(followers);
    text.SetNumbers(std::move(format), {std::move(number)});
}

std::optional<std::vector<int>> Utils::StringToIntList(std::string_view data, char separator) {
    if (data.empty()) return std::nullopt;
    std::vector<int> numbers;
    for (const std::string& piece : Strings::Split(data, separator)) {
        // Other pieces are dropped without a gap, so places may shift: "1,x,3" gives 1 and 3.
        if (const auto number = Strings::ParseInt(piece)) numbers.push_back(*number);
    }
    return numbers;
}

std::string Utils::VersionIntToString(int minClientVersionInt) {
    const int version = minClientVersionInt;
    // Three decimal digits each for the last two parts: 12,034,005 gives "12.34.5".
    return Format("{0}.{1}.{2}", version / 1'000'000, version / 1'000 % 1'000, version % 1'000);
}

int Utils::RandomSign() {
    // Maps 0 to -1 and 1 to 1.
    return Random::Shared().Range(0, 2) * 2 - 1;
}

Vec3 Utils::CalculateBezierPoint(Vec3 p0, Vec3 p1, Vec3 p2, float t) {
    const float u = 1 - t;
    return u * u * p0 + 2 * u * t * p1 + t * t * p2;
}

// The cubic curve as a polynomial in t, with its coefficients worked out first. At 0 it gives p0;
// at 1 the coefficients and p0 add up to p3.
Vec2 Utils::CalculateBezierPoint(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    const Vec2 c = 3.0f * (p1 - p0);
    const Vec2 b = 3.0f * (p2 - p1) - c;
    const Vec2 a = p3 - p0 - c - b;
    return ((a * t + b) * t + c) * t + p0;
}

// The slope of the three-point curve above, not of the four-point one. Its length varies with t.
Vec3 Utils::GetFirstDerivative(Vec3 p0, Vec3 p1, Vec3 p2, float t) {
    return 2 * (1 - t) * (p1 - p0) + 2 * t * (p2 - p1);
}

Vec3 Utils::GetDirection(Vec3 p0, Vec3 p1, Vec3 p2, float t) {
    const Vec3 velocity = GetFirstDerivative(p0, p1, p2, t);
    // A zero vector, as when all three points coincide, has no direction and normalising it would
    // divide by zero.
    return velocity == Vec3(0) ? velocity : glm::normalize(velocity);
}

void Utils::FitInRect(RectTransform& inner, const RectTransform& outer) {
    const Rect content = RectInParent(inner), bounds = RectInParent(outer);
    // The first term pushes up and right, the second down and left; an edge that is not crossed
    // adds 0. Content from 90 to 130 within bounds from 0 to 100 moves by -30.
    const Vec2 shift =
        glm::max(bounds.Min() - content.Min(), Vec2(0)) + glm::min(bounds.Max() - content.Max(), Vec2(0));
    inner.SetAnchoredPosition(inner.AnchoredPosition() + shift);
}

void Utils::KeepBelow(RectTransform& inner, const RectTransform& above, float gap) {
    const SceneObject* parent = inner.Object().Parent();
    if (!parent) return;
    // The obstacle is converted into the space of `inner`'s parent, so the two need not be
    // siblings.
    const Rect content = RectInParent(inner), obstacle = above.RectIn(*parent);
    const Rect kept = Rect::FromMinMax(obstacle.Min() - Vec2(gap), obstacle.Max() + Vec2(gap));
    if (!content.Overlaps(kept)) return;
    // Brings the top of `inner` to the lower edge of the widened obstacle. With a top at 50, an
    // obstacle down to 40 and a gap of 5, it moves down by 15.
    inner.SetAnchoredPosition(inner.AnchoredPosition() - Vec2(0, content.Max().y - kept.Min().y));
}

void Utils::FixContentSizeFitter(RectTransform& rect) {
    CoroutineManager::Instance()->StartRoutine(RebuildAtEndOfFrame(&rect.Object()));
}
