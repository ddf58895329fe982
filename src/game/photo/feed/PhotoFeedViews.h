#pragma once

#include <string_view>

#include "engine/base/DateTime.h"
#include "engine/base/Enum.h"

/// How the feed lays out and labels its photos.
namespace PhotoFeedViews {

/// The rounded corners of a cell in a grid two cells high, filled column by column: index 0 at the top, 1 below it, 2
/// at the top of the next column.
enum class CornerStyle {
    NoCorners,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
    Orphan,
    OnePhotoOnly,
    TwoPhotoOnlyTop,
    TwoPhotoOnlyBottom
};

/// Every cell gets a style, whatever its photo shows.
CornerStyle ChooseCornerStyle(int index, int totalPhotos);

struct PostedAgo {
    std::string_view key;
    /// Rounded as the text shows it.
    long long number = 0;
};
/// The largest unit that fits the age: seconds, minutes, hours, days, weeks, months or years.
PostedAgo PostedAgoText(TimeSpan age);

}  // namespace PhotoFeedViews
VELMORA_ENUM(PhotoFeedViews::CornerStyle, NoCorners, TopLeft, TopRight, BottomLeft, BottomRight, Orphan, OnePhotoOnly,
             TwoPhotoOnlyTop, TwoPhotoOnlyBottom)
