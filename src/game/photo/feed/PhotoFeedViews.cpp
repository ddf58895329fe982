/*
 * Works out, from plain numbers alone, which corners a grid cell rounds and which text key and
 * count describe a photo's age.
 */
#include "game/photo/feed/PhotoFeedViews.h"

#include <cmath>

namespace PhotoFeedViews {

CornerStyle ChooseCornerStyle(int index, int totalPhotos) {
    if (index == 0) {
        if (totalPhotos == 1) return CornerStyle::OnePhotoOnly;
        if (totalPhotos == 2) return CornerStyle::TwoPhotoOnlyTop;
        return CornerStyle::TopLeft;
    }
    if (index == 1)
        return totalPhotos == 2 || totalPhotos == 3 ? CornerStyle::TwoPhotoOnlyBottom : CornerStyle::BottomLeft;
    // An odd total leaves its last photo alone at the top of the final column: of 5, index 4 is
    // the Orphan, 3 gets BottomRight and 2 NoCorners.
    if (index % 2 == 0 && index == totalPhotos - 1) return CornerStyle::Orphan;
    if (index < totalPhotos - 2) return CornerStyle::NoCorners;
    return index % 2 == 0 ? CornerStyle::TopRight : CornerStyle::BottomRight;
}

PostedAgo PostedAgoText(TimeSpan age) {
    const double seconds = age.TotalSeconds(), days = age.TotalDays();
    const auto text = [](std::string_view key, double number) {
        // As a whole number with group separators shows it: halves away from zero.
        return PostedAgo{key, std::llround(number)};
    };
    if (seconds < 60) return text("photofeed.posted_secs.ago", seconds);
    if (seconds < 60 * 60) return text("photofeed.posted_mins.ago", seconds / 60);
    if (days < 1) return text("photofeed.posted_hours.ago", seconds / 3600);
    if (days < 7) return text("photofeed.posted_days.ago", days);
    if (days < 30) return text("photofeed.posted_weeks.ago", days / 7);
    if (days < 365) return text("photofeed.posted_months.ago", days / 30.417);
    // Rounding keeps the count at 1 or more here: 365 days give 0.999, which becomes 1.
    return text("photofeed.posted_years.ago", days / 365.25);
}

}  // namespace PhotoFeedViews
