#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Format.h"
#include "engine/base/Maths.h"
#include "game/gameserver/requests/Error.h"

class RectTransform;
class TextGraphic;

// Small helpers that many features share. More of `Utils` is in the headers beside this one: ServerTime.h,
// Affordability.h, CostUtils.h and BreedingUtils.h.
namespace Utils {

/// A countdown is a number of seconds, and has this value while it is not running.
inline constexpr float NoTimerRunning = -1;

constexpr bool IsTimerRunning(float timer) {
    return timer != NoTimerRunning;
}
/// True in the one call in which the timer runs out, which also stops it.
bool UpdateTimer(float& timer, float deltaTime);
bool UpdateTimer(float& timer);
/// True once in each second of the server's time.
bool ShouldUpdateTimer(int& lastCheckedSecond);

struct TimeComponents {
    int Weeks = 0, Days = 0, Hours = 0, Minutes = 0, Seconds = 0;

    bool operator==(const TimeComponents&) const = default;
};
TimeComponents SplitTimeIntoComponents(float time);

/// Shows a text with one button. Empty title and button keys leave the popup its own.
void LaunchMessagePopup(std::string messageStringKey, VOSK::Online::Error error = VOSK::Online::Error::None,
                        std::string titleStringKey = {}, std::string continueStringKey = {},
                        std::string debugMessage = {});
/// Shows the error's text, or the general one if it has none.
void LaunchErrorPopup(VOSK::Online::Error error, std::string debugMessage = {});

inline constexpr std::string_view SOLVANE_ID_PLACEHOLDER = "$USER_SOLVANE_ID$";
/// Opens a web page or one of the game's own links, with the player's id in place of the placeholder. Links come from
/// servers, so anything else is reported and not opened.
void OpenURL(std::string_view url);

/// Three significant digits, cut rather than rounded, as the language writes numbers: "999", "1.99k", "12.3m" ("1,99k"
/// in French).
std::string FormatFollowersToString(int followers);
/// The same as a format and its number, for `TextGraphic::SetNumbers`.
std::pair<std::string, FormatArg> ShortFollowers(int followers);
/// Shows them so on the text, which writes them again when the language changes.
void ShowFollowers(TextGraphic& text, int followers);
/// The pieces that are whole numbers; none for an empty text.
std::optional<std::vector<int>> StringToIntList(std::string_view data, char separator);
/// 1002003 is "1.2.3".
std::string VersionIntToString(int minClientVersionInt);
int RandomSign();

Vec3 CalculateBezierPoint(Vec3 p0, Vec3 p1, Vec3 p2, float t);
Vec2 CalculateBezierPoint(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t);
Vec3 GetFirstDerivative(Vec3 p0, Vec3 p1, Vec3 p2, float t);
Vec3 GetDirection(Vec3 p0, Vec3 p1, Vec3 p2, float t);

/// Pushes `inner` back from each edge of `outer` that it crosses. The two share a parent.
void FitInRect(RectTransform& inner, const RectTransform& outer);
/// Moves `inner` straight down until it stands `gap` clear of `above`, when it comes closer to it than that.
void KeepBelow(RectTransform& inner, const RectTransform& above, float gap);
/// Lays the rectangle out again once this frame's changes have all been made.
void FixContentSizeFitter(RectTransform& rect);

}  // namespace Utils
